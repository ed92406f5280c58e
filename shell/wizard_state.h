// The window-level variables of the wizard. Texts are UTF-8 unless they hold
// database bytes (brand and model names, typed entries: Windows-1252).
#pragma once

#include "builder/code_source.h"
#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "builder/timer_value.h"
#include "catalogue/message_file.h"
#include "database/brand_choice.h"
#include "database/brand_code_sets.h"
#include "database/brand_search.h"
#include "database/brand_table.h"
#include "database/data_files.h"
#include "database/database_identity.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "shell/step_table.h"
#include "transfer/interface_search.h"
#include "trial/code_set_trial.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavo {

// The way the choice of code set is made: it decides where Back from the
// transfer leads and what a replaced database keeps.
enum class Road {
  search,   // brand, model, its code set
  trial,    // model not listed: the brand's code sets one by one
  service,  // the service screen: a program number or a code file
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
  std::optional<ModelDetails> model;                  // the model chosen in the list
  std::string modelDetails;                           // its details as the details screen shows them
  FeatureBlock featureBlock = defaultFeatureBlock();  // the timer, and what a code file's header sets
  std::string modelQuery;
  std::optional<BrandSearchResult> brandSearch;  // the last brand search, until the entry opens again
  ModelSearchResult modelSearch;                 // the last model search; modelList row i is list[i]
};

// What the transfer preparation builds for the choice.
struct BuiltProducts {
  std::vector<std::uint8_t> programImage;  // empty = not built for the current choice
  bool soundReady = false;                 // the transfer sound is built for the image
  std::optional<BuildFailure> failure;     // why the last build gave no image
};

// The interface as the last search found it, and the route the preparation chose.
struct InterfaceUse {
  InterfaceSearchResult foundInterface;
  TransferRoute route = TransferRoute::sound;
  bool notOpenableShown = false;  // the box about an interface that may not be opened was shown
};

// Model not listed: the kinds of appliance of the brand's code sets, the kind
// chosen, and the engine that tries its code sets one after another.
struct TrialProgress {
  bool active = false;                 // the trial has begun; the model list ends it
  std::vector<CategoryShare> kinds;    // the kinds of appliance of all the code sets
  std::optional<std::uint8_t> kind;    // the kind chosen, when there are several
  std::vector<BrandCodeSet> codeSets;  // those of the kind (or all), most used first
  std::optional<CodeSetTrial> engine;  // started when the first code set is shown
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
  TrialProgress trial;
  WindowFlags flags;

  Road road() const;
};

// The only writer of the wizard's state: the frame and the screens read it
// through state() and change it by these operations.
class Wizard {
 public:
  const WizardState& state() const { return s_; }

  // ---- The frame
  void goTo(Step step) { s_.step = step; }
  void setHelpVisible(bool visible) { s_.flags.helpVisible = visible; }
  void setTechnicianView(bool on) { s_.flags.technicianView = on; }
  void chooseLanguage(MessageTable messages, std::string code, std::string fontName);
  void keepLanguageSection(std::size_t index, std::int32_t offset, std::string code);
  void loadTables(DatabaseIdentity database, std::vector<std::string> categoryNames, BrandTable brands);

  // ---- The choice
  // Every earlier choice undone; keepTimer leaves the service-mode timer value.
  void forgetChoice(bool keepTimer = false);
  // The choice changed: the image and the transfer sound built for the old one are forgotten.
  void forgetProducts() { s_.products = {}; }
  void forgetCodeSource();
  void chooseCodeSource(CodeSource source, std::int16_t categoryIndex = 0);
  void keepFeatureBlock(FeatureBlock feature) { s_.choice.featureBlock = std::move(feature); }
  // The timer value typed on the service screen, into the feature block before a build.
  void chooseTimer(std::optional<TimerValue> value) { s_.choice.timerValue = value; }
  void storeTimer();

  // ---- Service mode
  void beginServiceChoice() { s_.choice.serviceChoice = true; }
  void selectCodeFile(std::string path) { s_.choice.selectedCodeFile = std::move(path); }
  void setDesktopPath(std::string path) { s_.flags.desktopPath = std::move(path); }

  // ---- Brand and model
  void offerBrands(BrandSearchResult found);  // no exact hit: the candidates, or none
  void forgetBrandSearch() { s_.choice.brandSearch.reset(); }
  // An exact hit (its linked brand read) or every brand; the brand entry's text stays.
  void chooseBrand(BrandSearchResult found, std::string shownName);
  void startModelSearch(std::string query);
  void keepModelSearch(ModelSearchResult found) { s_.choice.modelSearch = std::move(found); }
  void chooseModel(ModelDetails details);
  void forgetModel();
  void describeModel(std::string detailsText) { s_.choice.modelDetails = std::move(detailsText); }

  // ---- Model not listed
  void beginTrial(BrandCodeSets found);
  void chooseKind(std::uint8_t kind, std::vector<BrandCodeSet> codeSets);
  // The engine over the code sets of the kind, from the first that builds.
  TrialState startTrial(ImageBuild build, ReplacedCheck replaced);
  TrialState nextCodeSet();  // the appliance did not answer
  void endTrial() { s_.trial = {}; }

  // ---- The transfer
  void keepImage(std::vector<std::uint8_t> image) { s_.products.programImage = std::move(image); }
  void markSoundReady() { s_.products.soundReady = true; }
  void noteBuildFailure(BuildFailure failure) { s_.products.failure = failure; }
  void keepInterface(InterfaceSearchResult found) { s_.interface.foundInterface = std::move(found); }
  void markNotOpenableShown() { s_.interface.notOpenableShown = true; }
  void chooseRoute(TransferRoute route) { s_.interface.route = route; }

 private:
  WizardState s_;
};

}  // namespace tavo
