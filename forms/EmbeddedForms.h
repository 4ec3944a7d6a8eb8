#pragma once

#include <optional>
#include <string_view>

namespace formtweak {

// The bytes of a file from forms/ that the build compiled into the executable, found by its
// bare file name, case-sensitive ("Form1.form", "ArrowUp.bmp"); nullopt if there is no such
// file. The bytes are static: the view stays valid for the life of the program.
std::optional<std::string_view> FindEmbeddedFile(std::string_view fileName);

}  // namespace formtweak
