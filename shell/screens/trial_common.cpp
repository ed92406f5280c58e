#include "shell/screens/trial_common.h"

#include "builder/code_source.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo::screens {

QString categoryName(const SetupWindow& window, std::uint8_t index) {
  // The names were read out of the 8-bit code page when the tables loaded.
  const std::string& name = window.state().tables.categoryNames[index];
  return name.empty() ? QString::number(index) : QString::fromStdString(name);
}

QString fourDigits(CodeNumber codeNumber) { return shownCodeNumber(codeSourceOf(codeNumber)); }

std::optional<BrandCodeSets> readCodeSets(SetupWindow& window, std::optional<std::uint8_t> kind) {
  // The trial opens only for one brand (ModelListScreen::onModelNotListed).
  const OneBrand* brand = chosenOneBrand(window);
  if (brand == nullptr) return std::nullopt;
  window.setBusyPointer(true);
  auto read = brandCodeSets(window.dataDir(), *brand, kind);
  window.setBusyPointer(false);
  if (!read) {
    window.showError(QString::fromStdString(read.reason()));
    return std::nullopt;
  }
  return std::move(read).value();
}

}  // namespace tavo::screens
