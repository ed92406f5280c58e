// What a screen reader finds on the window: the drawn texts as static texts
// among the controls, in reading order (the text area top to bottom, then the
// button column), and the fields and lists named by what explains them.
#pragma once

class SetupWindow;

namespace tavo {

struct WindowControls;

// Lets the window's accessible interface list its drawn texts. Once is enough;
// before the window is first asked for its interface.
void installWindowAccessibility();

// Names the fields and lists of the window by the messages that explain them,
// in the chosen language.
void nameControls(const WindowControls& controls, const SetupWindow& window);

}  // namespace tavo
