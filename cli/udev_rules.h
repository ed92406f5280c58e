// Whether udev will give the user at the seat the interface's hidraw node: a
// rule for 04d8:2953 that tags it "uaccess", in a rules folder udev reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavo::cli {

// A rules folder and what kind it is: "local" (/etc/udev/rules.d) or "system"
// (/usr/lib/udev/rules.d).
struct RulesFolder {
  std::filesystem::path dir;
  std::string kind;
};

// The folders udev reads, the local one first: a file there replaces a file of
// the same name in a system folder.
std::vector<RulesFolder> udevRulesFolders();

struct UaccessRule {
  std::filesystem::path file;
  // The file sorts after 73-seat-late.rules, where udev hands tagged nodes to
  // the seat: its tag comes too late to give access.
  bool tooLate = false;
};

// The first rule file, in udev's order of names, that tags the interface
// "uaccess"; folders are in priority order (see udevRulesFolders). Missing
// folders and unreadable files are passed over.
std::optional<UaccessRule> findUaccessRule(const std::vector<RulesFolder>& folders);

// True when a line of rules text names the interface's vendor and product IDs
// and adds the "uaccess" tag (comments aside).
bool isUaccessRuleLine(const std::string& line);

}  // namespace tavo::cli
