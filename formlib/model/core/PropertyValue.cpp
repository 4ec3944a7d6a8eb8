/*
 * Holds one value of a form description, tagged with its kind, and converts it on request. The
 * factories set the kind and the one member that belongs to it; the accessors check the kind
 * before reading that member and throw with Describe() in the message. AsEnum and AsSet build on
 * these accessors and share LookUp for names.
 */
#include "core/PropertyValue.h"

#include <climits>

#include "rtl/Exception.h"

namespace formlib {

PropertyValue PropertyValue::Number(long long number) {
  PropertyValue value;
  value.kind_ = Kind::Number;
  value.number_ = number;
  return value;
}

PropertyValue PropertyValue::Text(std::string text) {
  PropertyValue value;
  value.kind_ = Kind::Text;
  value.text_ = std::move(text);
  return value;
}

PropertyValue PropertyValue::Identifier(std::string name) {
  PropertyValue value;
  value.kind_ = Kind::Identifier;
  value.text_ = std::move(name);
  return value;
}

PropertyValue PropertyValue::List(std::vector<std::string> items) {
  PropertyValue value;
  value.kind_ = Kind::List;
  value.items_ = std::move(items);
  return value;
}

int PropertyValue::AsInt() const {
  if (kind_ != Kind::Number) throw Exception("expected a number, found " + Describe());
  // Numbers are stored as long long, so the narrowing is checked here: 2147483648 throws where int
  // has 32 bits.
  if (number_ < INT_MIN || number_ > INT_MAX) throw Exception("number out of range: " + Describe());
  return static_cast<int>(number_);
}

bool PropertyValue::AsBool() const {
  if (kind_ == Kind::Identifier && text_ == "true") return true;
  if (kind_ == Kind::Identifier && text_ == "false") return false;
  // The match is exact, so True, the number 1 and a quoted "true" all end here.
  throw Exception("expected true or false, found " + Describe());
}

const std::string& PropertyValue::AsText() const {
  if (kind_ != Kind::Text) throw Exception("expected a quoted text, found " + Describe());
  return text_;
}

const std::string& PropertyValue::AsIdentifier() const {
  if (kind_ != Kind::Identifier) throw Exception("expected a name, found " + Describe());
  return text_;
}

const std::vector<std::string>& PropertyValue::AsList() const {
  if (kind_ != Kind::List) throw Exception("expected a [list], found " + Describe());
  return items_;
}

// Compares names case-sensitively and returns the first match.
static int LookUp(const std::string& name, std::span<const PropertyValue::NamedValue> names) {
  for (const auto& [known, number] : names) {
    if (known == name) return number;
  }
  throw Exception("unknown value " + name);
}

int PropertyValue::AsEnum(std::span<const NamedValue> names) const {
  // A number is returned without consulting names; only the int range is checked.
  if (kind_ == Kind::Number) return AsInt();
  return LookUp(AsIdentifier(), names);
}

unsigned PropertyValue::AsSet(std::span<const NamedValue> names) const {
  unsigned bits = 0;
  // Names standing for 1 and 4 give 5. A repeated name changes nothing, an empty list gives 0, and
  // one unknown name throws for the whole set.
  for (const std::string& item : AsList()) bits |= static_cast<unsigned>(LookUp(item, names));
  return bits;
}

std::string PropertyValue::Describe() const {
  switch (kind_) {
    case Kind::Number:
      return std::to_string(number_);
    case Kind::Text:
      return "\"" + text_ + "\"";
    case Kind::Identifier:
      return text_;
    case Kind::List:
      return "a [list]";
  }
  return {};
}

}  // namespace formlib
