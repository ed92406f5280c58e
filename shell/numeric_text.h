// The numeric value of an entry as the service screen reads it.
#pragma once

#include <QString>

#include <cstdint>

namespace tavo {

// The number formed by the leading digits (after blanks and an optional sign);
// 0 when there are none. Held to the 16-bit range.
std::int16_t leadingNumber(const QString& text);

}  // namespace tavo
