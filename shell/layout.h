// Where everything sits on the window: the controls' first places and the texts
// drawn at fixed places, in twips from the top-left corner of the client area.
// The window and the text-fit test both read this table.
#pragma once

#include "catalogue/message_names.h"

namespace tavo::layout {

struct Rect {
  int left, top, width, height;
};

inline constexpr int clientWidth = 7410;
inline constexpr int clientHeight = 4125;

// The button column
inline constexpr Rect backButton{5520, 480, 1440, 690};    // Back
inline constexpr Rect helpButton{5520, 1680, 1440, 690};   // Help
inline constexpr Rect nextButton{5520, 2880, 1440, 690};   // Next
inline constexpr Rect firstFlagButton{6120, 0, 630, 390};  // the first flag button

// The text area: what the screens show, left of the button column.
inline constexpr int textAreaRight = 5400;
inline constexpr Rect captionLabel{480, 480, 4500, 1500};
inline constexpr Rect statusLabel{480, 2040, 4500, 1500};
inline constexpr int statusLabelNarrowWidth = 3210;  // beside a keypad picture
inline constexpr Rect brandEntry{480, 780, 4500, 390};
inline constexpr Rect modelList{480, 2520, 4500, 300};
inline constexpr Rect modelEntry{480, 3120, 4500, 435};
inline constexpr Rect helpBoxBeforeStart{1920, 1200, 1935, 615};  // the help box, until start-up
// The help box from start-up on: the whole text area, down to the brand candidates.
inline constexpr Rect helpBox{480, 480, textAreaRight - 480, 3330};
inline constexpr Rect logo{5640, 120, 300, 300};
inline constexpr Rect usbKeypadPicture{5040, 120, 372, 468};
inline constexpr Rect soundKeypadPicture{5040, 720, 372, 468};

// Service mode
inline constexpr Rect codeFileOption{3960, 120, 972, 252};
inline constexpr Rect codeNumberOption{540, 120, 1320, 252};
inline constexpr int programNumberLeft = 1920;  // serviceEntry beside codeNumberOption, clear of its text
inline constexpr Rect serviceEntry{1800, 120, 600, 324};
inline constexpr Rect folderList{480, 3600, 2400, 312};
inline constexpr Rect codeFileList{3360, 3600, 1620, 240};

// The language choice: each flag's label is printed left of its button.
inline constexpr int flagLabelLeft = 5600;
inline constexpr int flagLeft = 6200;

// A message drawn on the window: size in points, colour a palette index.
struct DrawnLine {
  Msg message;
  int x, y;
  double size;
  int colour;
};

// The welcome screen, top to bottom; the database date follows its message.
inline constexpr DrawnLine welcomeLines[] = {
    {Msg::welcomeLine1, 500, 1200, 10, 0}, {Msg::welcomeLine2, 500, 1440, 10, 0},
    {Msg::welcomeLine3, 500, 1680, 10, 0}, {Msg::welcomeLine4, 500, 1920, 10, 0},
    {Msg::usbOrSound, 500, 2280, 10, 9},   {Msg::keepRemoteAtHand, 1590, 2550, 14, 12},
    {Msg::databaseDate, 500, 2910, 10, 2}, {Msg::pressNextToBegin, 500, 3360, 10, 4},
};

// The model details: two bold headings over the code number and the category.
inline constexpr DrawnLine detailsHeadings[] = {
    {Msg::codeSet, 1800, 2400, 12, 2},
    {Msg::appliance, 3000, 2400, 12, 2},
};
inline constexpr int detailsValuesTop = 2700;

// The service screen's prompt under the timer field.
inline constexpr DrawnLine timerPrompt{Msg::timerPrompt, 600, 930, 10, 0};

}  // namespace tavo::layout
