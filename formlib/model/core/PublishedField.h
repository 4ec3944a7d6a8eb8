#pragma once

// Published component fields: a form class declares each control of its description once,
//
//   class TForm1 : public formlib::TForm {
//     FORMLIB_CLASS_INFO
//     FORMLIB_PUBLISHED_FIELDS(TForm1)
//    public:
//     FORMLIB_FIELD(formlib::TButton, Button1);
//   };
//
// and passes &PublishedFields() to its ClassInfo. The reader then stores Button1 in the field
// as it creates it, and refuses a description that lacks a published field or gives it a
// component of another class.

#include <string>
#include <utility>

#include "core/ClassInfo.h"
#include "core/Component.h"

namespace formlib {

namespace published_detail {

template <typename>
struct FieldTraits;
template <typename C, typename T>
struct FieldTraits<T * C::*> {
  using Class = C;
  using Type = T;
};

}  // namespace published_detail

// The field table of `Class`, filled by its FORMLIB_FIELD lines as the program starts.
template <typename Class>
FieldTable& DeclaredFields() {
  static FieldTable fields;
  return fields;
}

// The field record of a pointer member `Field` of a form class.
template <auto Field>
FieldInfo PublishField(std::string name) {
  using Traits = published_detail::FieldTraits<decltype(Field)>;
  using Type = typename Traits::Type;
  return FieldInfo{std::move(name), &Type::StaticClassType(),
                   [](TObject& form, TComponent& component) {
                     auto* typed = dynamic_cast<Type*>(&component);
                     if (!typed) return false;
                     static_cast<typename Traits::Class&>(form).*Field = typed;
                     return true;
                   }};
}

// Adds a field record to its class's table; one static instance per field.
struct FieldRegistration {
  FieldRegistration(FieldTable& table, FieldInfo field) { table.push_back(std::move(field)); }
};

// Names the class whose fields the FORMLIB_FIELD lines below it publish.
#define FORMLIB_PUBLISHED_FIELDS(Class)                   \
 private:                                                 \
  using FieldOwner = Class;                               \
                                                          \
 public:                                                  \
  static const ::formlib::FieldTable& PublishedFields() { \
    return ::formlib::DeclaredFields<Class>();            \
  }

// Declares the field `Name` (a Type*, null until the reader binds it) and publishes it.
#define FORMLIB_FIELD(Type, Name)                                                              \
  Type* Name = nullptr;                                                                        \
  static inline const ::formlib::FieldRegistration formlib_field_##Name##_ {                   \
    ::formlib::DeclaredFields<FieldOwner>(), ::formlib::PublishField<&FieldOwner::Name>(#Name) \
  }

}  // namespace formlib
