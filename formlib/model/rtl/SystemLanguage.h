#pragma once

namespace formlib {

// The system default language: 1041 (Japanese) when the process locale is Japanese, else 1033.
// The locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG, read at each call.
int GetSystemDefaultLangID();

}  // namespace formlib
