/*
 * Reduces the locale variables to lower-case language codes in order of preference.
 * desktopLanguages settles the messages' locale first, since that decides whether LANGUAGE counts
 * at all.
 */
#include "shell/desktop_language.h"

#include <cctype>

namespace tavo {

std::string languageOfLocale(std::string_view locale) {
  std::string language;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@') break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return language;
}

std::vector<std::string> desktopLanguages(const std::function<std::string(const char*)>& environment) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = environment(name);
    if (!locale.empty()) break;
  }
  const std::string messagesLanguage = languageOfLocale(locale);
  if (messagesLanguage.empty() || messagesLanguage == "c" || messagesLanguage == "posix") return {};

  std::vector<std::string> languages;
  const std::string list = environment("LANGUAGE");
  std::size_t start = 0;
  // Empty entries are skipped: "de_AT::it" gives "de" and "it". The last entry ends at
  // list.size(), which puts start one past it and ends the loop.
  while (start <= list.size() && !list.empty()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (std::string language = languageOfLocale(std::string_view(list).substr(start, end - start));
        !language.empty())
      languages.push_back(std::move(language));
    start = end + 1;
  }
  // Also reached when LANGUAGE holds nothing but separators, such as ":".
  if (languages.empty()) languages.push_back(messagesLanguage);
  return languages;
}

}  // namespace tavo
