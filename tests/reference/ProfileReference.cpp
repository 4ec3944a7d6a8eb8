// A Windows program that answers INI questions with the private-profile functions, for the
// differential test of the project's INI layer (see scripts/ini-reference-diff.sh). It reads one
// question a line from standard input and writes one answer a line; every text is in hex, "-"
// for an empty one:
//   R <file bytes> <section> <key>  ->  <0 or 1: found> <value>
//   W <file bytes> <section> <key> <value> <section read> <key read>
//                                   ->  the answer of R for the file as the write left it
// Names and values are UTF-8; the file is written as given before each question, under a name
// of its own so that no cached copy answers.

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Hex.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return L"";
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return "";
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string Read(const std::wstring& path, const std::string& section, const std::string& key) {
  const wchar_t* missing = L"\x01missing\x01";
  std::vector<wchar_t> buffer(1 << 16);
  GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), missing, buffer.data(),
                           static_cast<DWORD>(buffer.size()), path.c_str());
  const std::wstring value = buffer.data();
  return value == missing ? "0 -" : "1 " + ToHex(Utf8(value));
}

void Write(const std::wstring& path, const std::string& section, const std::string& key,
           const std::string& value) {
  WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                             path.c_str());
}

}  // namespace

int main() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::string line;
  for (int number = 0; std::getline(std::cin, line); ++number) {
    std::istringstream fields(line);
    std::string kind, file, section, key, value, read_section, read_key;
    fields >> kind >> file >> section >> key >> value >> read_section >> read_key;
    const std::wstring path =
        std::wstring(folder) + L"profile-reference-" + std::to_wstring(number) + L".ini";
    WriteFileBytes(path, FromHex(file));
    if (kind == "W") {
      Write(path, FromHex(section), FromHex(key), FromHex(value));
      section = read_section;
      key = read_key;
    }
    const std::string answer = Read(path, FromHex(section), FromHex(key));
    DeleteFileW(path.c_str());
    std::cout << answer << std::endl;
  }
  return 0;
}
