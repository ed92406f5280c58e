/*
 * Carries out the larger changes to the wizard's state and drops what each new choice makes stale.
 * Choosing a brand, a model or the next code set goes through forgetCodeSource, which also clears
 * the built image and sound, so none of an earlier choice is left behind. In a trial, beginTrial
 * and perhaps chooseKind fill the code sets, startTrial builds the engine over them, and
 * nextCodeSet moves that engine on.
 */
#include "shell/wizard_state.h"

#include <utility>

namespace tavo {

// A service choice wins even while a trial is active.
Road WizardState::road() const {
  if (choice.serviceChoice) return Road::service;
  return trial.active ? Road::trial : Road::search;
}

void Wizard::chooseLanguage(MessageTable messages, std::string code, std::string fontName) {
  s_.tables.messages = std::move(messages);
  s_.flags.languageCode = std::move(code);
  s_.flags.fontName = std::move(fontName);
}

// An index of maxLanguages or more throws std::out_of_range.
void Wizard::keepLanguageSection(std::size_t index, std::int32_t offset, std::string code) {
  s_.tables.languageOffsets.at(index) = offset;
  s_.tables.languageCodes.at(index) = std::move(code);
}

void Wizard::loadTables(DatabaseIdentity database, std::vector<std::string> categoryNames,
                        BrandTable brands) {
  s_.tables.database = std::move(database);
  s_.tables.categoryNames = std::move(categoryNames);
  s_.tables.brands = std::move(brands);
}

// The tables, language, interface and route stay.
void Wizard::forgetChoice(bool keepTimer) {
  UserChoice fresh;  // a code file's feature bytes go too
  if (keepTimer) fresh.timerValue = s_.choice.timerValue;
  s_.choice = std::move(fresh);
  s_.trial = {};
  forgetProducts();
}

void Wizard::forgetCodeSource() {
  s_.choice.codeSource.reset();
  forgetProducts();
}

void Wizard::chooseCodeSource(CodeSource source, std::int16_t categoryIndex) {
  s_.choice.codeSource = std::move(source);
  s_.choice.categoryIndex = categoryIndex;
  forgetProducts();
}

// Without a timer value the feature block stays as it is.
void Wizard::storeTimer() {
  if (!s_.choice.timerValue) return;
  setTimer(s_.choice.featureBlock, s_.choice.timerValue->value());
}

void Wizard::offerBrands(BrandSearchResult found) {
  forgetCodeSource();
  s_.choice.brand.reset();
  s_.choice.brandName = found.brandName;
  s_.choice.brandSearch = std::move(found);
}

// The brand is copied before found is moved away, and set only after offerBrands, which resets it.
void Wizard::chooseBrand(BrandSearchResult found, std::string shownName) {
  const std::optional<BrandChoice> brand = found.brand;
  offerBrands(std::move(found));
  s_.choice.brand = brand;
  s_.choice.brandName = std::move(shownName);
}

void Wizard::startModelSearch(std::string query) {
  s_.choice.modelSearch = {};
  s_.choice.modelQuery = std::move(query);
}

void Wizard::chooseModel(ModelDetails details) {
  forgetCodeSource();
  s_.choice.modelKey = details.modelKey;
  s_.choice.model = std::move(details);
}

void Wizard::forgetModel() {
  forgetCodeSource();
  s_.choice.modelKey = 0;
  s_.choice.model.reset();
  s_.choice.modelDetails.clear();
}

void Wizard::beginTrial(BrandCodeSets found) {
  s_.trial = {};
  s_.trial.active = true;
  s_.trial.kinds = std::move(found.categories);
  s_.trial.codeSets = std::move(found.codeSets);
}

// The old engine was started over other code sets, so it goes.
void Wizard::chooseKind(std::uint8_t kind, std::vector<BrandCodeSet> codeSets) {
  s_.trial.kind = kind;
  s_.trial.codeSets = std::move(codeSets);
  s_.trial.engine.reset();
}

// The timer is stored first because the engine is given the feature block here.
TrialState Wizard::startTrial(ImageBuild build, ReplacedCheck replaced) {
  storeTimer();
  s_.trial.engine.emplace(s_.trial.codeSets, std::move(build), s_.choice.featureBlock, std::move(replaced));
  return s_.trial.engine->start();
}

// With no engine started the trial counts as finished.
TrialState Wizard::nextCodeSet() {
  forgetCodeSource();
  return s_.trial.engine ? s_.trial.engine->next() : TrialState::finished;
}

}  // namespace tavo
