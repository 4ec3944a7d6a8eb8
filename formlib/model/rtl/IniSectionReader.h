#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/IniDocument.h"

namespace formlib {

// Reads keys of an IniDocument as IniDocument::FindInto does, for a walk that reads many keys of
// one section, then many of the next: each section is found once, not once per key. It refers
// to the document, which must outlive it.
class IniSectionReader {
 public:
  explicit IniSectionReader(const IniDocument& document);

  bool FindInto(std::string_view section, std::string_view key, std::string& value);

 private:
  const IniDocument& document_;
  bool has_section_ = false;  // whether section_name_ was looked up
  std::string section_name_;  // the section last asked for, as asked
  std::optional<std::size_t> section_;
};

}  // namespace formlib
