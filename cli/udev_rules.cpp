#include "cli/udev_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

namespace tavo::cli {

namespace {

// udev applies the seat's access lists in this file; a tag added later is not seen.
constexpr std::string_view seatLateRules = "73-seat-late.rules";

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// ATTRS{name}=="value" (or ATTR), in lower case.
bool matches(const std::string& line, const std::string& name, const std::string& value) {
  for (const char* form : {"attrs{", "attr{"}) {
    const std::string key = form + name + "}==\"" + value + "\"";
    if (line.find(key) != std::string::npos) return true;
  }
  return false;
}

bool holdsRule(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (isUaccessRuleLine(line)) return true;
  return false;
}

}  // namespace

std::vector<RulesFolder> udevRulesFolders() {
  return {
      {"/etc/udev/rules.d", "local"}, {"/usr/lib/udev/rules.d", "system"}, {"/lib/udev/rules.d", "system"}};
}

bool isUaccessRuleLine(const std::string& line) {
  std::string text = lowered(line);
  if (const auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
  text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
             text.end());
  return matches(text, "idvendor", "04d8") && matches(text, "idproduct", "2953") &&
         text.find("uaccess") != std::string::npos;
}

std::optional<UaccessRule> findUaccessRule(const std::vector<RulesFolder>& folders) {
  // udev reads every name once, from the folder of highest priority, in the order of the names.
  std::map<std::string, std::filesystem::path> files;
  for (const RulesFolder& folder : folders) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->path().extension() == ".rules") files.emplace(name, it->path());
    }
  }
  for (const auto& [name, file] : files) {
    if (holdsRule(file)) return UaccessRule{file, name >= seatLateRules};
  }
  return std::nullopt;
}

}  // namespace tavo::cli
