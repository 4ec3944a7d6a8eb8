#pragma once

// Binds the published component fields of a form class (see core/PublishedField.h) to the
// components the form-description reader creates, and finds the fields left without one.
// A component without a field of its name is no error: code that never names it needs none.

#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ClassInfo.h"

namespace formlib {

class FieldBinder {
 public:
  // `form` is the form being read from the description `file_name`; its fields are those of
  // its class and of every ancestor class.
  FieldBinder(TObject& form, std::string_view file_name);

  // Stores `component`, created at `line`, in the field of its name if there is one. Throws
  // Exception "<file>:<line>: <problem>" when the field holds another class.
  void Bind(TComponent& component, int line);
  // Throws Exception "<file>:<line>: <problem>" for the first field that no component filled;
  // `line` is where the form's own object begins.
  void CheckAllBound(int line) const;

 private:
  TObject& form_;
  std::string_view file_name_;
  std::vector<const FieldInfo*> fields_;  // in the order the classes declare them
  std::unordered_map<std::string_view, const FieldInfo*> unbound_;
};

}  // namespace formlib
