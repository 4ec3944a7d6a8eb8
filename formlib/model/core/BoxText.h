#pragma once

#include <string>
#include <string_view>

namespace formlib {

// The longest text a message box shows, in bytes: a box that lays out a longer text (a damaged
// file's whole contents in a conversion error) takes seconds or minutes to open.
inline constexpr std::size_t kMaxBoxTextSize = 400;

// The longest text that goes to standard error for a shortened box text: enough to show more
// of it, short enough that a terminal takes it at once.
inline constexpr std::size_t kMaxErrorStreamTextSize = 4096;

// The text a message box shows: `text` itself when it is short enough, otherwise its start and
// its end around an ellipsis ("…"), cut between whole UTF-8 sequences, within kMaxBoxTextSize
// bytes. A shortened one also goes to standard error, whole when it fits within
// kMaxErrorStreamTextSize bytes, otherwise shortened in the same way to that size.
std::string BoxText(std::string_view text);

}  // namespace formlib
