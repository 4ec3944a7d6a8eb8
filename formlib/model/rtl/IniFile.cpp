#include "rtl/IniFile.h"

#include <utility>

#include "rtl/Exception.h"
#include "rtl/IniDocument.h"

namespace formlib {

TIniFile::TIniFile(std::string fileName) : file_name_(std::move(fileName)) {}

const std::string& TIniFile::FileName() const { return file_name_; }

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  return IniDocument::Load(file_name_).Find(section, key).value_or(std::string(defaultValue));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  try {
    IniDocument document = IniDocument::Load(file_name_);
    document.Set(section, key, value);
    document.SaveAtomically(file_name_);
  } catch (const EIniFileTooLarge&) {
    throw EIniFileTooLarge("Unable to write to", file_name_);
  } catch (const EIniFileException&) {
    // Whether the file could not be read, the name not stored or the file not replaced,
    // the user is told the one thing that matters: the value was not written.
    throw EIniFileException("Unable to write to " + file_name_);
  }
}

}  // namespace formlib
