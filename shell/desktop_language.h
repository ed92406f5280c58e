// The desktop's language as glibc reads it from the environment, for the flag
// that has the focus at start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// The language part of a locale name: "de" of "de_AT.UTF-8@euro", lower case.
std::string languageOfLocale(std::string_view locale);

// The languages the desktop asks for, first choice first: LANGUAGE (a list
// separated by colons) unless the messages' locale (LC_ALL, LC_MESSAGES, LANG,
// the first that is set) is C or POSIX, which asks for none; else that locale's
// language. environment gives a variable's value, empty when unset.
std::vector<std::string> desktopLanguages(const std::function<std::string(const char*)>& environment);

}  // namespace tavo
