#pragma once

// Builders of published-property records from a class's own setters, so that each class's
// property table reads as a list of names and setters:
//   IntProperty<&TControl::SetLeft>("Left")

#include <string>
#include <type_traits>
#include <vector>

#include "core/ClassInfo.h"
#include "rtl/Exception.h"

namespace formlib {

namespace published_detail {

template <typename>
struct MemberTraits;
template <typename C, typename R, typename A>
struct MemberTraits<R (C::*)(A)> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
};
template <typename C, typename R>
struct MemberTraits<R& (C::*)()> {
  using Class = C;
};

inline int ToInt(const PropertyValue& value) { return value.AsInt(); }
inline bool ToBool(const PropertyValue& value) { return value.AsBool(); }
inline std::string ToText(const PropertyValue& value) { return value.AsText(); }
inline std::vector<std::string> ToTexts(const PropertyValue& value) { return value.AsList(); }

}  // namespace published_detail

// A property set from a value through `Setter`, after `Convert` turned the value into the
// setter's argument.
template <auto Setter, auto Convert>
PropInfo ValueProperty(std::string name) {
  using Class = typename published_detail::MemberTraits<decltype(Setter)>::Class;
  return PropInfo(std::move(name), ValueAccess{[](TObject& object, const PropertyValue& value) {
                    (static_cast<Class&>(object).*Setter)(Convert(value));
                  }});
}

template <auto Setter>
PropInfo IntProperty(std::string name) {
  return ValueProperty<Setter, &published_detail::ToInt>(std::move(name));
}

template <auto Setter>
PropInfo BoolProperty(std::string name) {
  return ValueProperty<Setter, &published_detail::ToBool>(std::move(name));
}

template <auto Setter>
PropInfo TextProperty(std::string name) {
  return ValueProperty<Setter, &published_detail::ToText>(std::move(name));
}

// A list of texts, as a description gives it: ["2", "4"].
template <auto Setter>
PropInfo TextListProperty(std::string name) {
  return ValueProperty<Setter, &published_detail::ToTexts>(std::move(name));
}

// A nested object (a font, a string list) whose own published properties the reader sets.
template <auto Getter>
PropInfo ObjectProperty(std::string name) {
  using Class = typename published_detail::MemberTraits<decltype(Getter)>::Class;
  return PropInfo(std::move(name), ObjectAccess{[](TObject& object) -> TPersistent& {
                    return (static_cast<Class&>(object).*Getter)();
                  }});
}

// A reference to another component of the form, checked against the setter's pointer type.
template <auto Setter>
PropInfo ComponentProperty(std::string name) {
  using Traits = published_detail::MemberTraits<decltype(Setter)>;
  using Target = std::remove_pointer_t<typename Traits::Arg>;
  return PropInfo(std::move(name), ComponentAccess{[](TObject& object, TComponent* component) {
                    auto* target = dynamic_cast<Target*>(component);
                    if (component && !target) throw Exception("a component of the wrong class");
                    (static_cast<typename Traits::Class&>(object).*Setter)(target);
                  }});
}

// An event wired to a published method of the receiver (the form being read).
template <auto Setter>
PropInfo EventProperty(std::string name) {
  using Traits = published_detail::MemberTraits<decltype(Setter)>;
  using EventType = typename Traits::Arg;
  return PropInfo(
      std::move(name),
      EventAccess{[](TObject& object, const MethodInfo& method, TObject& receiver) {
        const auto* pointer = std::get_if<typename EventType::Method>(&method.method);
        if (!pointer) throw Exception("method " + method.name + " has the wrong signature");
        (static_cast<typename Traits::Class&>(object).*Setter)(EventType(*pointer, &receiver));
      }});
}

}  // namespace formlib
