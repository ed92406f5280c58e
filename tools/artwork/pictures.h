// The window's pictures, drawn with QPainter.
#pragma once

#include <QImage>

namespace tavo::artwork {

QImage drawBackground();  // 500 x 280: remote controls and the KORVELAN wordmark
QImage drawLogo();        // 200 x 30: the logo banner of the welcome screen

enum class Keypad {
  usb,    // a dark remote, volume-up and volume-down keys outlined in green
  sound,  // a silver remote, programme-up and programme-down keys outlined in green
};
QImage drawKeypad(Keypad which);  // 82 x 100

QImage drawIcon(int size);  // the window icon, square, transparent background

}  // namespace tavo::artwork
