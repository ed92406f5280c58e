// The component objects of the window, the platform parts they run on, and the
// database tables that start-up loads.
#include "catalogue/cp1252.h"
#include "shell/setup_window.h"

#include "database/brand_table.h"
#include "database/category_names.h"
#include "platform/hid/hid_factory.h"
#include "platform/sound/sound_factory.h"
#include "shell/problem_report.h"

#include <QApplication>

SetupWindow::~SetupWindow() {
  qApp->removeEventFilter(this);
  setBusyPointer(false);
  // The components go before the platform parts they hold references to.
  transferSound.reset();
  imageBuilder.reset();
  interfaceLink.reset();
  notificationSounds.reset();
}

void SetupWindow::createComponents() {
  if (!services_.soundOutput) {
    ownSoundOutput_ = tavo::sound::makeSoundOutput();
    services_.soundOutput = ownSoundOutput_.get();
  }
  if (!services_.hidLayer) {
    ownHidLayer_ = tavo::hid::makeHidLayer();
    services_.hidLayer = ownHidLayer_.get();
  }
  notificationSounds =
      std::make_unique<tavo::NotificationSounds>(*services_.soundOutput, ownFilesDir(), ownFilesDir());
  interfaceLink = std::make_unique<tavo::InterfaceLink>(*services_.hidLayer);
  imageBuilder = std::make_unique<tavo::ImageBuilder>(dataDir());
  transferSound = std::make_unique<tavo::TransferSound>(*services_.soundOutput);
}

void SetupWindow::playSound(const char* name) {
  if (notificationSounds) notificationSounds->play(name);
}

void SetupWindow::shutdownLink() {
  if (interfaceLink) interfaceLink->close();
}

// False when a table is present but cannot be read: the database is damaged.
bool SetupWindow::loadDatabaseTables() {
  // Taken before the reads: a change while they run shows at the next check.
  tavo::DatabaseIdentity database = tavo::identifyDatabase(dataDir());
  auto categoryNames = tavo::loadCategoryNames(dataDir());
  if (!categoryNames) {
    tavo::reportProblem(categoryNames.reason());
    return false;
  }
  // zelr2.dat is in the 8-bit code page; the window shows UTF-8.
  for (std::string& name : *categoryNames) name = tavo::fromCp1252(name);
  auto brands = tavo::loadBrandTable(dataDir());
  if (!brands) {
    tavo::reportProblem(brands.reason());
    return false;
  }
  wizard_.loadTables(std::move(database), std::move(categoryNames).value(), std::move(brands).value());
  return true;
}

bool SetupWindow::databaseReplaced() {
  const tavo::DatabaseIdentity now = tavo::identifyDatabase(dataDir());
  const bool gone = !now.found;
  if (!gone && !tavo::replacedSince(state().tables.database, now)) return false;
  tavo::reportProblem("the code database in " + dataDir().string() +
                      (gone ? " is gone" : " was replaced or changed"));
  if (gone || !loadDatabaseTables()) {  // what replaced it cannot be read either
    showError(message(tavo::Msg::databaseGone));
    closeWindow();
    return true;
  }
  if (state().road() == tavo::Road::service) {
    // A program number or a code file is not the database's: kept, and built anew.
    showWarning(message(tavo::Msg::serviceDatabaseReplaced));
    wizard_.forgetProducts();
    return false;
  }
  showWarning(message(tavo::Msg::databaseReplaced));
  forgetChoice(true);
  return true;
}
