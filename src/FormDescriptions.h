#pragma once

// Where the program's forms come from: the descriptions and pictures of forms/, compiled into
// the executable.

#include <string>
#include <string_view>

#include "core/Component.h"
#include "rtl/Exception.h"

namespace formlib {
class TForm;
}

// Reads the description `file_name` into `form`. Throws formlib::Exception naming the file,
// the line and the problem.
void LoadFormDescription(formlib::TForm& form, std::string_view file_name);

// Makes the pictures of forms/ available to the form library by file name.
void RegisterFormResources();

// The component `name` that `owner` owns, as a T; throws formlib::Exception when it is missing
// or of another class, so that a form whose description lacks a control never starts.
template <typename T>
T* RequireComponent(const formlib::TComponent& owner, std::string_view name) {
  auto* component = dynamic_cast<T*>(owner.FindComponent(name));
  if (!component) {
    throw formlib::Exception(owner.Name() + " has no component " + std::string(name) +
                             " of class " + T::StaticClassType().ClassName());
  }
  return component;
}
