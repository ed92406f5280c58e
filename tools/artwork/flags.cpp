/*
 * Paints small national flags from plain rectangles and lines, and turns a painted image into GIF
 * bytes. drawFlag picks a helper by language code and returns the image; gifFromImage then reduces
 * such an image to a palette and one index per pixel, which it hands to writeGif. A code that
 * drawFlag does not know gives a null image, which gifFromImage turns into an empty result, so a
 * caller needs only one check.
 */
#include "tools/artwork/flags.h"

#include "tools/artwork/gif_writer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <map>

namespace tavo::artwork {

namespace {

// Stripes of equal share; the last takes what rounding leaves.
void verticalStripes(QPainter& p, std::initializer_list<QColor> colours) {
  const int n = static_cast<int>(colours.size());
  int i = 0;
  for (const QColor& c : colours) {
    const int left = flagWidth * i / n;
    const int right = flagWidth * (i + 1) / n;
    p.fillRect(left, 0, right - left, flagHeight, c);
    ++i;
  }
}

void horizontalStripes(QPainter& p, std::initializer_list<std::pair<QColor, int>> stripes) {
  int total = 0;
  for (const auto& s : stripes) total += s.second;
  int share = 0;
  for (const auto& [colour, weight] : stripes) {
    // Both edges come from the running sum of weights, so a stripe starts exactly where the last
    // one ended and the final one ends at flagHeight. Weights 1, 2, 1 on 26 rows give edges 0, 6,
    // 19 and 26, so heights of 6, 13 and 7.
    const int top = flagHeight * share / total;
    share += weight;
    const int bottom = flagHeight * share / total;
    p.fillRect(0, top, flagWidth, bottom - top, colour);
  }
}

void unionFlag(QPainter& p) {
  const QColor blue(1, 33, 105);
  const QColor red(200, 16, 46);
  p.fillRect(0, 0, flagWidth, flagHeight, blue);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QLineF diagonals[] = {{0, 0, flagWidth, flagHeight}, {0, flagHeight, flagWidth, 0}};
  p.setPen(QPen(Qt::white, flagHeight / 5.0, Qt::SolidLine, Qt::FlatCap));
  // Both white diagonals go down before either red one; otherwise the second white line would cut
  // the first red one at the centre.
  for (const auto& d : diagonals) p.drawLine(d);
  p.setPen(QPen(red, flagHeight / 15.0, Qt::SolidLine, Qt::FlatCap));
  for (const auto& d : diagonals) p.drawLine(d);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The cross: white 1/3 of the height, red 1/5, both centred.
  p.fillRect(0, 9, flagWidth, 8, Qt::white);
  p.fillRect(17, 0, 8, flagHeight, Qt::white);
  p.fillRect(0, 11, flagWidth, 4, red);
  p.fillRect(19, 0, 4, flagHeight, red);
}

}  // namespace

QImage drawFlag(std::string_view code) {
  QImage image(flagWidth, flagHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  if (code == "it") {
    verticalStripes(p, {QColor(0, 146, 70), QColor(255, 255, 255), QColor(206, 43, 55)});
  } else if (code == "fr") {
    verticalStripes(p, {QColor(0, 35, 149), QColor(255, 255, 255), QColor(237, 41, 57)});
  } else if (code == "de") {
    horizontalStripes(p, {{QColor(0, 0, 0), 1}, {QColor(221, 0, 0), 1}, {QColor(255, 206, 0), 1}});
  } else if (code == "es") {
    horizontalStripes(p, {{QColor(170, 21, 27), 1}, {QColor(241, 191, 0), 2}, {QColor(170, 21, 27), 1}});
  } else if (code == "en") {
    unionFlag(p);
  } else {
    return {};
  }
  return image;
}

std::optional<std::vector<std::uint8_t>> gifFromImage(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<Rgb> palette;
  std::map<QRgb, std::uint8_t> index;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = rgb.pixel(x, y) | 0xFF000000u;
      auto found = index.find(c);
      if (found == index.end()) {
        // The limit is tested before a new entry is added, so the index cast below is at most 255
        // and fits a byte. Antialiased edges count here too, since each blended shade needs its
        // own entry.
        if (palette.size() == 256) return std::nullopt;
        found = index.emplace(c, static_cast<std::uint8_t>(palette.size())).first;
        palette.push_back({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                           static_cast<std::uint8_t>(qBlue(c))});
      }
      pixels.push_back(found->second);
    }
  }
  return writeGif(rgb.width(), rgb.height(), palette, pixels);
}

}  // namespace tavo::artwork
