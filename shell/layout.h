// Where everything sits on the window: the controls' places and fonts, and the
// texts drawn at fixed places, in twips from the top-left corner of the client
// area (font sizes in points). The window and the text-fit tests read this table.
#pragma once

#include "catalogue/message_names.h"

namespace tavo::layout {

struct Rect {
  int left, top, width, height;
};

struct Point {
  int left, top;
};

struct Font {
  const char* family;
  double points;
  bool bold;
};

inline constexpr int clientWidth = 7410;
inline constexpr int clientHeight = 4125;

// The fonts of the controls; a control without its own takes the window's.
inline constexpr Font windowTextFont{"Arial", 9.75, false};
inline constexpr Font buttonFont{"Arial", 9, true};   // Back, Next, Help
inline constexpr Font labelFont{"Arial", 12, true};   // captionLabel, statusLabel
inline constexpr Font entryFont{"Arial", 12, false};  // brandEntry, modelEntry
inline constexpr Font modelListFont{"MS Sans Serif", 9.75, false};

// A button's caption wraps inside its border, this far in from each side.
inline constexpr int buttonCaptionMarginX = 60;
inline constexpr int buttonCaptionMarginY = 45;

// The button column
inline constexpr Rect backButton{5520, 480, 1440, 690};    // Back
inline constexpr Rect helpButton{5520, 1680, 1440, 690};   // Help
inline constexpr Rect nextButton{5520, 2880, 1440, 690};   // Next
inline constexpr Rect firstFlagButton{6120, 0, 630, 390};  // the first flag button
// After a transfer: "program another remote", under the text area's messages.
inline constexpr Rect anotherButton{480, 3600, 4500, 435};

// The text area: what the screens show, left of the button column.
inline constexpr int textAreaRight = 5400;
inline constexpr Rect captionLabel{480, 480, 4500, 1500};
inline constexpr Rect statusLabel{480, 2040, 4500, 1500};
inline constexpr int statusLabelNarrowWidth = 3210;  // beside a keypad picture
// The volume test's notice and advice beside a keypad picture: their longer
// lines kept clear of it.
inline constexpr int volumeAdviceWidth = 3120;
inline constexpr int modelPromptTop = 2828;  // statusLabel right above modelEntry
// brandEntry: its field, then the candidates of a search under it.
inline constexpr int comboFieldHeight = 390;
inline constexpr int smallestComboList = 120;  // less room under the field shows no list
inline constexpr Rect brandEntry{480, 780, 4500, comboFieldHeight};
inline constexpr int brandEntryClosedHeight = 400;
inline constexpr int brandEntryOpenHeight = 3000;  // with the candidates
inline constexpr Rect modelList{480, 2520, 4500, 300};
// On the model list screen the list lies under the caption's two lines (brand
// and model text) and ends where the button column does.
inline constexpr int modelListShownTop = 1110;
inline constexpr int modelListShownHeight = 2460;
// "My model is not listed", under the list and under the notice that nothing was found.
inline constexpr Rect notListedButton{480, 3600, 4500, 450};
// The same over "program another remote", when a model's code set gives no image.
inline constexpr int notListedOverAnotherTop = 3090;
// Model not listed: the kinds of appliance under the question; Yes and No
// under the question after a trial transfer.
inline constexpr Rect applianceKindList{480, 1380, 4500, 2100};
inline constexpr Rect yesButton{480, 3600, 2160, 450};
inline constexpr Rect noButton{2820, 3600, 2160, 450};
// After the sound: the sound check and the volume test, between the caption
// (three lines at most) and the verdict.
inline constexpr Rect checkSoundButton{480, 1440, 2160, 450};
inline constexpr Rect testVolumeButton{2820, 1440, 2160, 450};
// Ready to transfer by sound: the volume test under the instructions, clear of
// a caption of four lines (with a timer).
inline constexpr Rect testVolumeBeforeTransfer{1005, 3600, 2160, 450};
inline constexpr Rect modelEntry{480, 3120, 4500, 435};
inline constexpr int modelPromptHeight = modelEntry.top - modelPromptTop;  // one line, above the field
inline constexpr Rect helpBoxBeforeStart{1920, 1200, 1935, 615};           // the help box, until start-up
// The help box from start-up on: the whole text area, down to the brand candidates.
inline constexpr Rect helpBox{480, 480, textAreaRight - 480, 3330};
inline constexpr Rect logo{5640, 120, 300, 300};
inline constexpr Rect usbKeypadPicture{5040, 120, 372, 468};
inline constexpr Rect soundKeypadPicture{5040, 720, 372, 468};

// From start-up on the pictures take their own size, at these corners, and
// the lists are moved and lengthened (codeFileList beside folderList, as high).
inline constexpr Point logoFromStart{1200, 480};
inline constexpr Point keypadPictureFromStart{3690, 2040};  // beside the narrow statusLabel
inline constexpr int modelListTopFromStart = 720;
inline constexpr int modelListHeightFromStart = 4620;
inline constexpr int folderListTopFromStart = 900;
inline constexpr int folderListHeightFromStart = 2760;

// Service mode
inline constexpr Rect codeFileOption{3960, 120, 972, 252};
inline constexpr Rect codeNumberOption{540, 120, 1320, 252};
inline constexpr Rect serviceEntry{1800, 120, 600, 324};
inline constexpr Rect folderList{480, 3600, 2400, 312};
inline constexpr Rect codeFileList{3360, 3600, 1620, 240};
// The places the welcome screen gives them for the service screen: the timer
// in serviceEntry, FILE right of it, PROG. N° further down.
inline constexpr Point timerEntry{1280, 540};
inline constexpr Point codeFileOptionOnService{3360, 540};
inline constexpr int codeNumberOptionTop = 3000;
// PROG. N° chosen: serviceEntry takes the program number beside it, clear of its text.
inline constexpr int programNumberLeft = 1920;
inline constexpr int programNumberTop = 2975;

// The language choice: a flag a row from the top down, each flag's label
// printed left of its button and a little lower, bold.
inline constexpr int flagLabelLeft = 5600;
inline constexpr int flagLeft = 6200;
inline constexpr int firstFlagTop = 450;
inline constexpr int flagRowHeight = 690;
inline constexpr int flagLabelDrop = 30;
inline constexpr double flagLabelSize = 14;  // points
inline constexpr int flagLabelColour = 8;
inline constexpr int flagIconMargin = 30;  // round the flag's picture inside its button

// A message drawn on the window: size in points, colour a palette index.
struct DrawnLine {
  Msg message;
  int x, y;
  double size;
  int colour;
};

// Where a text of the window's own (not a message) is drawn.
struct DrawnPlace {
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
inline constexpr int codeNumberColour = 9;  // under the first heading
inline constexpr int categoryColour = 4;    // under the second

// The service screen: "TIMER" left of the timer field and the prompt under it;
// "TIMER = n" in their place once FILE or PROG. N° is chosen.
inline constexpr DrawnPlace timerLabel{540, 570, 10, 0};
inline constexpr DrawnLine timerPrompt{Msg::timerPrompt, 600, 930, 10, 0};
inline constexpr DrawnPlace timerValue{540, 540, 12, 12};

}  // namespace tavo::layout
