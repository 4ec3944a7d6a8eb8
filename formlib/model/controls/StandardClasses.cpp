#include "controls/StandardClasses.h"

#include <algorithm>
#include <vector>

namespace formlib {

// Filled by the registrations as the program starts, before main.
static std::vector<StandardClassRegistration::ClassRecord>& Registrations() {
  static std::vector<StandardClassRegistration::ClassRecord> registrations;
  return registrations;
}

StandardClassRegistration::StandardClassRegistration(ClassRecord class_record) {
  Registrations().push_back(class_record);
}

std::span<const TClass> StandardClasses() {
  // Sorted by name, so that the order does not depend on the order the linker chose.
  static const std::vector<TClass> classes = [] {
    std::vector<TClass> records;
    for (StandardClassRegistration::ClassRecord class_record : Registrations()) {
      records.push_back(&class_record());
    }
    std::ranges::sort(records, {}, &ClassInfo::ClassName);
    return records;
  }();
  return classes;
}

TClass FindStandardClass(std::string_view name) {
  for (TClass type : StandardClasses()) {
    if (type->ClassName() == name) return type;
  }
  return nullptr;
}

}  // namespace formlib
