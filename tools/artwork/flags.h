// The language flags beside the flag buttons: 42 x 26 pixel GIF pictures.
#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavo::artwork {

inline constexpr int flagWidth = 42;
inline constexpr int flagHeight = 26;

// The simplified national flag of a language code ("it", "en", "de", "fr",
// "es"); a null image for another code.
QImage drawFlag(std::string_view code);

// A picture of at most 256 colours as a GIF file; nothing when it has more.
std::optional<std::vector<std::uint8_t>> gifFromImage(const QImage& image);

}  // namespace tavo::artwork
