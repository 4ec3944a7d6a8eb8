#pragma once

#include <string>
#include <string_view>

namespace formlib::ini {

// How a value stands in an INI line. As the private-profile functions read it: without the
// spaces, tabs, vertical tabs, form feeds and Ctrl-Z at either end, then without one pair of
// matching quotes (" or '), the text inside kept exactly. A value with a line break cannot stand
// in a line as it is; the program writes it escaped, in a form of its own: a backslash, then the
// text in double quotes with '\' written as \\, CR as \r and LF as \n ("\"two\r\nlines\"" with
// the backslash in front). Only that form, the backslash mark and every backslash inside part of
// an escape, has its escapes undone, so that "C:\new\table" in quotes reads as it is written.
//
// Files written before the mark existed hold escaped values as plain double-quoted text. Such a
// text is still read with its escapes undone when the old writer would have produced it: every
// backslash in it is part of an escape, and the unescaped value is one the old writer quoted
// (a space or tab at either end, matching quotes around it, or a line break in it). Any other
// quoted text, "C:\new\table" among them, reads as it stands.

// A value as read from the text after an entry's '='.
std::string ReadValue(std::string_view raw);

// ReadValue into `value`, reusing its storage.
void ReadValueInto(std::string_view raw, std::string& value);

// Whether ReadValue(raw) is value; no copy is made where the value stands bare.
bool ReadsAs(std::string_view raw, std::string_view value);

// Whether WriteValue writes the value as it stands.
bool StandsBare(std::string_view value);

// A value as written: bare where ReadValue gives it back, else in double quotes where those give
// it back, else in single quotes (which a value without a line break always reads back from,
// here and with the private-profile functions), else, for a value with a line break, in the
// escaped form.
std::string WriteValue(std::string_view value);

}  // namespace formlib::ini
