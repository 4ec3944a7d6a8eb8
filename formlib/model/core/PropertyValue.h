#pragma once

// A value as a form description states it: a number, a quoted text, an identifier (a named
// constant, a component or a method) or a bracketed list of texts or identifiers.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace formlib {

class PropertyValue {
 public:
  enum class Kind { Number, Text, Identifier, List };

  static PropertyValue Number(long long number);
  static PropertyValue Text(std::string text);
  static PropertyValue Identifier(std::string name);
  static PropertyValue List(std::vector<std::string> items);

  Kind GetKind() const { return kind_; }

  // Conversions for property setters; each throws Exception with a message that says what was
  // expected, and the reader adds the file and line.
  int AsInt() const;
  bool AsBool() const;
  const std::string& AsText() const;
  const std::string& AsIdentifier() const;
  const std::vector<std::string>& AsList() const;

  // A number, or an identifier looked up in `names`.
  using NamedValue = std::pair<std::string_view, int>;
  int AsEnum(std::span<const NamedValue> names) const;
  // A list of identifiers, each looked up in `names`, combined as bits.
  unsigned AsSet(std::span<const NamedValue> names) const;

  std::string Describe() const;

 private:
  Kind kind_ = Kind::Number;
  long long number_ = 0;
  std::string text_;
  std::vector<std::string> items_;
};

}  // namespace formlib
