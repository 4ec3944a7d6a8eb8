/*
 * Keeps the last section lookup so that consecutive reads search only for keys.
 */
#include "rtl/IniSectionReader.h"

namespace formlib {

IniSectionReader::IniSectionReader(const IniDocument& document) : document_(document) {}

bool IniSectionReader::FindInto(std::string_view section, std::string_view key,
                                std::string& value) {
  // Compared exactly, so another spelling merely costs a new lookup; a missing section is
  // remembered too.
  if (!has_section_ || section != section_name_) {
    section_ = document_.FindSection(section);
    section_name_ = section;
    has_section_ = true;
  }
  return section_ && document_.FindInSection(*section_, key, value);
}

}  // namespace formlib
