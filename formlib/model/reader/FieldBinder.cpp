/*
 * Matches components to published fields by name, using a map from which each field is removed
 * once it is filled. Whatever is still in the map at the end is a field without a component.
 */
#include "reader/FieldBinder.h"

#include <string>

#include "core/Component.h"
#include "reader/FormDescriptionParser.h"

namespace formlib {

FieldBinder::FieldBinder(TObject& form, std::string_view file_name)
    : form_(form), file_name_(file_name) {
  for (TClass type = form.ClassType(); type; type = type->ClassParent()) {
    for (const FieldInfo& field : type->Fields()) {
      // The pointers refer to the class's own records, which must therefore outlive the binder.
      fields_.push_back(&field);
      // Classes are walked from the most derived upwards and emplace keeps the first entry, so a
      // field hides an ancestor's field of the same name.
      unbound_.emplace(field.name, &field);
    }
  }
}

void FieldBinder::Bind(TComponent& component, int line) {
  const auto found = unbound_.find(component.Name());
  if (found == unbound_.end()) return;
  const FieldInfo& field = *found->second;
  if (!field.bind(form_, component)) {
    throw FormDescriptionError(file_name_, line,
                               "the field " + field.name + " of " + form_.ClassName() +
                                   " holds a " + field.type->ClassName() + ", not a " +
                                   component.ClassName());
  }
  unbound_.erase(found);
}

void FieldBinder::CheckAllBound(int line) const {
  for (const FieldInfo* field : fields_) {
    if (!unbound_.contains(field->name)) continue;
    throw FormDescriptionError(file_name_, line,
                               form_.ClassName() + " publishes the field " + field->name +
                                   ", but the description has no component " + field->name);
  }
}

}  // namespace formlib
