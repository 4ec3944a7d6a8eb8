#pragma once

// Where the program's forms come from: the descriptions and pictures of forms/, compiled into
// the executable.

#include <string_view>

namespace formlib {
class TForm;
}

// Reads the description `file_name` into `form`. Throws formlib::Exception naming the file,
// the line and the problem.
void LoadFormDescription(formlib::TForm& form, std::string_view file_name);

// Makes the pictures of forms/ available to the form library by file name.
void RegisterFormResources();
