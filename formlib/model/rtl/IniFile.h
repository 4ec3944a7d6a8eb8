#pragma once

#include <string>
#include <string_view>

namespace formlib {

// An INI file read and written one entry per call, as the private-profile functions do: it holds
// only the file name, and every call reads the file afresh (see IniDocument for the format).
class TIniFile {
 public:
  explicit TIniFile(std::string fileName);

  const std::string& FileName() const;

  // The entry's value, or defaultValue when the file or the entry is missing. Throws
  // EIniFileException("Unable to read <file>") when the file exists but cannot be read.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  // Sets the entry and replaces the file all at once; on any failure the file is left as it
  // was and EIniFileException("Unable to write to <file>") is thrown (EIniFileTooLarge, saying
  // so, for a file too large to read or to write).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string file_name_;
};

}  // namespace formlib
