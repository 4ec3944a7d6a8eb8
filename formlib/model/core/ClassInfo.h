#pragma once

// Run-time class information: every class of the library and of the program has one static
// ClassInfo record with its exact name, its parent class, its published properties (found by
// name without regard to case, through the whole class chain) and its published methods (found
// by name, so that a form description can wire an event to a handler) and, for a form class,
// its published component fields (filled by the form-description reader, see PublishedField.h).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Event.h"
#include "core/PropertyValue.h"

namespace formlib {

class TObject;
class TPersistent;
class TComponent;
class ClassInfo;
using TClass = const ClassInfo*;

// A published method, by its signature.
using PublishedMethod = std::variant<TNotifyEvent::Method, TMouseEvent::Method,
                                     TMouseMoveEvent::Method, TCloseEvent::Method>;

struct MethodInfo {
  std::string name;
  PublishedMethod method;
};
using MethodTable = std::vector<MethodInfo>;

// A published component field of a form class: the form-description reader stores the
// component of that name in it as it creates it.
struct FieldInfo {
  std::string name;
  TClass type;  // the class the field holds
  // Stores `component` in the field of `form`; false when it is not of the field's class.
  bool (*bind)(TObject& form, TComponent& component);
};
using FieldTable = std::vector<FieldInfo>;

// How a form description sets a published property.
struct ValueAccess {
  void (*set)(TObject& object, const PropertyValue& value);
};
struct ObjectAccess {  // a nested object whose own properties are set one by one (Font.Size)
  TPersistent& (*get)(TObject& object);
};
struct ComponentAccess {  // a reference to another component of the same form
  void (*set)(TObject& object, TComponent* component);
};
struct EventAccess {  // throws Exception when the method has the wrong signature
  void (*set)(TObject& object, const MethodInfo& method, TObject& receiver);
};
using PropertyAccess = std::variant<ValueAccess, ObjectAccess, ComponentAccess, EventAccess>;

struct PropInfo {
  PropInfo(std::string property_name, PropertyAccess property_access);
  std::string name;
  std::string folded_name;  // lower case, for look-up without regard to case
  PropertyAccess access;
};

class ClassInfo {
 public:
  // Creates a component owned by `owner`, for the form-description reader; null for classes the
  // reader may not create.
  using Factory = TComponent* (*)(TComponent* owner);

  // `methods` and `fields` are the class's own method and field tables (see PublishedMethod.h
  // and PublishedField.h), null for a class that publishes none. The record refers to them, so
  // registrations that run after the record is built still count.
  ClassInfo(std::string name, TClass parent, std::vector<PropInfo> properties,
            const MethodTable* methods = nullptr, Factory factory = nullptr,
            const FieldTable* fields = nullptr);

  const std::string& ClassName() const { return name_; }
  TClass ClassParent() const { return parent_; }
  bool InheritsFrom(TClass ancestor) const;
  Factory ComponentFactory() const { return factory_; }
  // The class's own published properties, without its ancestors'.
  const std::vector<PropInfo>& Properties() const { return properties_; }

  const PropInfo* FindProperty(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  // The fields this class itself publishes, without its ancestors'.
  const FieldTable& Fields() const;

 private:
  std::string name_;
  TClass parent_;
  std::vector<PropInfo> properties_;
  const MethodTable* methods_;
  Factory factory_;
  const FieldTable* fields_;
};

// The published property `name` of the class or one of its ancestors, any letter case; null if
// none.
const PropInfo* GetPropInfo(TClass type, std::string_view name);

}  // namespace formlib
