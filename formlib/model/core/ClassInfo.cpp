/*
 * Answers questions about a class by walking its record and then its ancestors' through parent_.
 * The nearest class is searched first, so a property or method published again in a subclass hides
 * the inherited one. Property names match in any letter case, method names only exactly.
 */
#include "core/ClassInfo.h"

#include <algorithm>

#include "rtl/AsciiCase.h"

namespace formlib {

static std::string FoldCase(std::string_view text) {
  std::string folded(text);
  std::ranges::transform(folded, folded.begin(), AsciiLower);
  return folded;
}

// Whether `name` folds to `folded`, without making the folded copy: the walks of the editor ask
// this of every component they visit.
static bool FoldsTo(std::string_view name, std::string_view folded) {
  // `folded` must be in lower case already, as only `name` is folded here. The sizes are compared
  // first because std::equal reads as many characters of `folded` as `name` has.
  return name.size() == folded.size() &&
         std::equal(name.begin(), name.end(), folded.begin(),
                    [](char c, char folded_c) { return AsciiLower(c) == folded_c; });
}

// The folded copy is made from the member `name`, as the parameter has been moved from by then;
// this needs `name` to stay declared before `folded_name`.
PropInfo::PropInfo(std::string property_name, PropertyAccess property_access)
    : name(std::move(property_name)), folded_name(FoldCase(name)), access(property_access) {}

ClassInfo::ClassInfo(std::string name, TClass parent, std::vector<PropInfo> properties,
                     const MethodTable* methods, Factory factory, const FieldTable* fields)
    : name_(std::move(name)),
      parent_(parent),
      properties_(std::move(properties)),
      methods_(methods),
      factory_(factory),
      fields_(fields) {}

bool ClassInfo::InheritsFrom(TClass ancestor) const {
  // The walk starts at the class itself, so a class counts as inheriting from itself.
  for (TClass type = this; type; type = type->parent_) {
    if (type == ancestor) return true;
  }
  return false;
}

const PropInfo* ClassInfo::FindProperty(std::string_view name) const {
  for (TClass type = this; type; type = type->parent_) {
    for (const PropInfo& property : type->properties_) {
      // A search for "TABSTOP" matches TabStop, whose folded name is "tabstop".
      if (FoldsTo(name, property.folded_name)) return &property;
    }
  }
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
  for (TClass type = this; type; type = type->parent_) {
    // A class that publishes no methods is passed over, and the search goes on with its parent.
    if (!type->methods_) continue;
    for (const MethodInfo& method : *type->methods_) {
      if (method.name == name) return &method;
    }
  }
  return nullptr;
}

const FieldTable& ClassInfo::Fields() const {
  // One shared empty table stands in for a null one, so callers can loop over the result without a
  // check.
  static const FieldTable kNoFields;
  return fields_ ? *fields_ : kNoFields;
}

const PropInfo* GetPropInfo(TClass type, std::string_view name) {
  return type ? type->FindProperty(name) : nullptr;
}

}  // namespace formlib
