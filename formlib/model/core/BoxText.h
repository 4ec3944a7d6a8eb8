#pragma once

#include <string>
#include <string_view>

namespace formlib {

// The longest text a message box shows, in bytes: a box that lays out a longer text (a damaged
// file's whole contents in a conversion error) takes seconds or minutes to open.
inline constexpr std::size_t kMaxBoxTextSize = 400;

// The text a message box shows: `text` itself when it is short enough, otherwise its start and
// its end around an ellipsis ("…"), cut between whole UTF-8 sequences, within kMaxBoxTextSize
// bytes. The full text of a shortened one goes to standard error, so that it is not lost.
std::string BoxText(std::string_view text);

}  // namespace formlib
