// The window-level variables of the wizard. Texts are UTF-8 unless they hold
// database bytes (brand and model names, typed entries: Windows-1252).
#pragma once

#include "builder/code_source.h"
#include "builder/image_format.h"
#include "builder/timer_value.h"
#include "catalogue/message_file.h"
#include "database/brand_choice.h"
#include "database/brand_code_sets.h"
#include "database/brand_search.h"
#include "database/brand_table.h"
#include "database/data_files.h"
#include "database/database_identity.h"
#include "database/model_search.h"
#include "transfer/interface_search.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavo {

// The screens of the wizard, by the step that shows them. The step machine
// (shell/step_machine.cpp) says which step follows which.
enum class Step : int {
  languageChoice = 0,       // the flag buttons
  welcome = 1,              // welcome; F10 opens the service screen
  brandEntry = 2,           // brand entry, or the service screen
  brandSearch = 3,          // brand search and model entry; in service mode the service check
  modelList = 4,            // model list
  modelDetails = 5,         // model details with the code set
  transferPreparation = 6,  // interface search, image, the path chosen
  usbTransfer = 7,          // the exchange over the USB interface and its result
  endAfterUsb = 8,          // ends the program
  soundPath = 9,            // the preparation chose the sound path; no screen of its own
  soundTransfer = 10,       // the transfer sound played
  endAfterSound = 11,       // ends the program
  applianceKind = 12,       // model not listed: the kind of appliance, when the code sets span several
  codeSetTrial = 13,        // the next of the brand's code sets to try
  trialQuestion = 14,       // after a trial transfer: does the appliance answer?
  trialWorked = 15,         // the code set that worked
  endAfterTrial = 16,       // ends the program
};

// What start-up and the language choice load; read only afterwards.
struct LoadedTables {
  std::vector<std::string> categoryNames = std::vector<std::string>(256);
  std::array<std::int32_t, maxLanguages> languageOffsets{};
  std::array<std::string, maxLanguages> languageCodes{};  // "it", "en", ... as the catalogue names them
  BrandTable brands;                                      // brandCount, brandNames, brandNumbers of zelr3.dat
  MessageTable messages;                                  // message n of the chosen language
  DatabaseIdentity database;                              // the database the tables and the choice come from
};

// What the user has chosen so far, and the searches that led there.
struct UserChoice {
  std::optional<TimerValue> timerValue;  // the service-mode timer
  bool serviceChoice = false;            // FILE or PROG. N° was chosen
  std::string selectedCodeFile;          // the code file selected in the service screen's list; empty = none
  std::string brandName;
  std::optional<BrandChoice> brand;  // the brand whose models are searched; none until chosen
  std::int32_t modelKey = 0;
  std::optional<CodeSource> codeSource;  // the code set or code file chosen; none until chosen
  std::int16_t categoryIndex = 0;
  std::string modelDetails;
  FeatureBlock featureBlock = defaultFeatureBlock();  // the timer, and what a code file's header sets
  std::string modelQuery;
  std::optional<BrandSearchResult> brandSearch;  // the last brand search, until the entry opens again
  ModelSearchResult modelSearch;                 // the last model search; modelList row i is list[i]
};

// What the transfer preparation builds for the choice.
struct BuiltProducts {
  std::vector<std::uint8_t> programImage;  // empty = not built for the current choice
  bool soundReady = false;                 // the transfer sound is built for the image
};

// The interface as the last search found it, and the route the preparation chose.
struct InterfaceUse {
  InterfaceSearchResult foundInterface;
  TransferRoute route = TransferRoute::sound;
  bool notOpenableShown = false;  // the box about an interface that may not be opened was shown
  bool lastExchangeDone = false;  // the last USB exchange ended with the remote's success
};

// The brand's code sets tried one after another for a model that is not listed.
struct CodeSetTrial {
  bool active = false;                 // the trial has begun; the model list ends it
  std::vector<CategoryShare> kinds;    // the kinds of appliance of all the code sets
  std::optional<std::uint8_t> kind;    // the kind chosen, when there are several
  std::vector<BrandCodeSet> codeSets;  // those tried, most used first
  std::size_t at = 0;                  // the one tried now; codeSets.size() after the last
  std::vector<CodeNumber> skipped;     // code numbers passed over: no image
};

// The window's own settings and views.
struct WindowFlags {
  std::string fontName;         // font of the texts drawn on the screens
  std::string languageCode;     // the chosen language, as the catalogue names it
  std::string desktopPath;      // the user's desktop folder
  bool helpVisible = false;     // the help box is open
  bool technicianView = false;  // model keys and the exchange log shown
};

struct WizardState {
  Step step = Step::languageChoice;  // the screen shown
  LoadedTables tables;
  UserChoice choice;
  BuiltProducts products;
  InterfaceUse interface;
  CodeSetTrial trial;
  WindowFlags flags;
};

// The choice changed: the image and the transfer sound built for the old one are forgotten.
inline void forgetProducts(WizardState& s) { s.products = {}; }

// A choice made in a database that has since been replaced: only the timer
// value, which is not the database's, stays.
inline void forgetChoice(WizardState& s) {
  UserChoice fresh;
  fresh.timerValue = s.choice.timerValue;
  s.choice = std::move(fresh);
  forgetProducts(s);
}

}  // namespace tavo
