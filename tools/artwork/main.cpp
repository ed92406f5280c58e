// tavo-artwork OUTPUT_DIR: draws the flags, the pictures and the window icons and
// synthesises the notification sounds, as the tool's data folder holds them.
#include "tools/artwork/flags.h"
#include "tools/artwork/pictures.h"
#include "tools/artwork/sounds.h"

#include "core/atomic_file.h"
#include "core/guarded_main.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>

namespace {

bool writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  return tavo::writeFileAtomically(file, bytes).ok();
}

// Encodes into memory first, so a picture that cannot be encoded returns false before the target
// file is touched.
bool writePng(const std::filesystem::path& file, const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return writeBytes(file, std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                    static_cast<std::size_t>(png.size())));
}

int run(int argc, char** argv) {
  // Qt reads this variable while QGuiApplication is constructed, so it must be set first. A value
  // already in the environment wins; otherwise no display is needed.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  // Checked after app is built because QGuiApplication takes out of argc and argv the options it
  // handles itself; what remains must be the program name and the directory.
  if (argc != 2) {
    std::cerr << "usage: tavo-artwork OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir / "icons", ec);
  bool ok = true;
  // Reports a failed file and lets the run go on, so one bad file does not keep the others from
  // being written; ok remembers it and makes the exit status 1.
  const auto check = [&ok](bool written, const std::filesystem::path& file) {
    if (!written) {
      std::cerr << "tavo-artwork: cannot write " << file.string() << '\n';
      ok = false;
    }
  };

  for (const char* code : {"it", "en", "de", "fr", "es"}) {
    const auto file = dir / (std::string(code) + ".gif");
    const auto gif = tavo::artwork::gifFromImage(tavo::artwork::drawFlag(code));
    // The && keeps an empty gif from being dereferenced, and check still names the file.
    check(gif && writeBytes(file, *gif), file);
  }
  check(writePng(dir / "background.png", tavo::artwork::drawBackground()), dir / "background.png");
  check(writePng(dir / "logo.png", tavo::artwork::drawLogo()), dir / "logo.png");
  check(writePng(dir / "keypad-usb.png", tavo::artwork::drawKeypad(tavo::artwork::Keypad::usb)),
        dir / "keypad-usb.png");
  check(writePng(dir / "keypad-sound.png", tavo::artwork::drawKeypad(tavo::artwork::Keypad::sound)),
        dir / "keypad-sound.png");
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const auto file = dir / "icons" / ("tavo-setup-" + std::to_string(size) + ".png");
    check(writePng(file, tavo::artwork::drawIcon(size)), file);
  }
  const struct {
    const char* name;
    std::vector<std::int16_t> samples;
  } sounds[] = {{"start.wav", tavo::artwork::startSound()},
                {"chimes.wav", tavo::artwork::chimesSound()},
                {"chord.wav", tavo::artwork::chordSound()}};
  for (const auto& sound : sounds) {
    // The vector from wavFile is a temporary that lives until the whole call is over, so the span
    // writeBytes takes of it stays valid.
    check(writeBytes(dir / sound.name, tavo::artwork::wavFile(sound.samples)), dir / sound.name);
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  return tavo::guardedMain("tavo-artwork", [&] { return run(argc, argv); });
}
