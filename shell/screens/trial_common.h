// What the screens of a model that is not listed share: the names of the
// kinds of appliance, the code numbers, and the reading of the brand's code sets.
#pragma once

#include "database/brand_code_sets.h"

#include <QString>

#include <cstdint>
#include <optional>

class SetupWindow;

namespace tavo::screens {

// The name of category index as the window shows it; its number when zelr2.dat has none.
QString categoryName(const SetupWindow& window, std::uint8_t index);

QString fourDigits(CodeNumber codeNumber);

// The brand's code sets, of one kind or of all; none after saying why.
std::optional<BrandCodeSets> readCodeSets(SetupWindow& window, std::optional<std::uint8_t> kind);

}  // namespace tavo::screens
