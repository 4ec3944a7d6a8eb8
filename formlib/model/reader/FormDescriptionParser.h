#pragma once

// The syntax of a form description, apart from its meaning:
//
//   # a comment line
//   Form1: TForm1 {
//     Caption = "Form1"
//     Font.Height = -13
//     BorderIcons = [biSystemMenu]
//     Button1: TButton {
//       OnClick = Button1Click
//     }
//   }
//
// One root object (`Name: ClassName {` ... `}`) holds property lines (`Path = value`, the path
// dotted through nested objects) and nested objects, one per line. A value is a number, a
// "quoted text" (escapes \" \\ \n), an identifier, or a [list] of texts or identifiers that may
// span lines. Comments are whole lines starting with '#'.
//
// The parser turns the text into a flat list of statements in text order, so that neither it
// nor the reader recurses on the nesting depth.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/PropertyValue.h"
#include "rtl/Exception.h"

namespace formlib {

struct ObjectBegin {
  std::string name;
  std::string class_name;
};

struct PropertyAssignment {
  std::vector<std::string> path;  // "Font.Name" is {"Font", "Name"}
  PropertyValue value;
};

struct ObjectEnd {};

struct FormStatement {
  int line = 0;
  std::variant<ObjectBegin, PropertyAssignment, ObjectEnd> content;
};

// Objects nest at most this deep (the root counts as one level); deeper nesting is an error,
// since controls nested that deep would exhaust the stack of the model's recursive walks.
inline constexpr int kMaxFormNesting = 100;

// The statements of `text`; the root object is the first, its end the last. Throws Exception
// "<file_name>:<line>: <problem>" at the first syntax error.
std::vector<FormStatement> ParseFormDescription(std::string_view text, std::string_view file_name);

// The exception for a problem at `line` of the description `file_name`.
Exception FormDescriptionError(std::string_view file_name, int line, std::string_view problem);

}  // namespace formlib
