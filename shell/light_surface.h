// The window is a light surface whatever the desktop's theme: its background
// picture and drawn texts have fixed light colours, so the controls on it keep
// a light palette. The application's style (Fusion, set by prepareApplication)
// draws their faces from it. Message boxes and file choosers are separate
// windows and follow the desktop's palette.
#pragma once

#include <QPalette>

namespace tavo {

// Every role of every colour group, light: dark text on light faces, a
// selection dark enough for white text, disabled text grey but readable.
QPalette lightSurfacePalette();

}  // namespace tavo
