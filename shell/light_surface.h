// The window is a light surface whatever the desktop's theme: its background
// picture and drawn texts have fixed light colours, so the controls on it keep
// a light palette and a style that draws their faces from it. Message boxes and
// file choosers are separate windows and follow the desktop.
#pragma once

#include <QPalette>

class QWidget;

namespace tavo {

// Every role of every colour group, light: dark text on light faces, a
// selection dark enough for white text, disabled text grey but readable.
QPalette lightSurfacePalette();

// Gives window the light palette, and it and every control on it the style
// that draws from that palette (Fusion), owned by the window. Called once the
// controls are made; a control made later takes the palette by inheritance.
void keepLight(QWidget& window);

}  // namespace tavo
