// The component objects of the window, the platform parts they run on, and the
// database tables that start-up loads.
#include "shell/Form1.h"
#include "catalogue/cp1252.h"

#include "database/brand_table.h"
#include "database/category_names.h"
#include "platform/hid/hid_factory.h"
#include "platform/sound/sound_factory.h"

#include <QApplication>

Form1::~Form1() {
  qApp->removeEventFilter(this);
  setBusyPointer(false);
  // The components go before the platform parts they hold references to.
  audiostore.reset();
  bintavo.reset();
  usbir1.reset();
  suoni.reset();
}

void Form1::createComponents() {
  if (!services_.soundOutput) {
    ownSoundOutput_ = tavo::sound::makeSoundOutput();
    services_.soundOutput = ownSoundOutput_.get();
  }
  if (!services_.hidLayer) {
    ownHidLayer_ = tavo::hid::makeHidLayer();
    services_.hidLayer = ownHidLayer_.get();
  }
  suoni = std::make_unique<tavo::suoni>(*services_.soundOutput, ownFilesDir(), ownFilesDir());
  usbir1 = std::make_unique<tavo::usbir1>(*services_.hidLayer);
  bintavo = std::make_unique<tavo::bintavo>(dataDir());
  audiostore = std::make_unique<tavo::audiostore>(*services_.soundOutput);
}

void Form1::playSound(const char* name) {
  if (suoni) suoni->eseguisuono(name);
}

void Form1::shutdownLink() {
  if (usbir1) usbir1->Shutdown();
}

// False when a table is present but cannot be read: the database is damaged.
bool Form1::loadDatabaseTables() {
  auto categoryNames = tavo::loadCategoryNames(dataDir());
  if (!categoryNames) return false;
  state.categoryNames = std::move(categoryNames).value();
  // zelr2.dat is in the 8-bit code page; the window shows UTF-8.
  for (std::string& name : state.categoryNames) name = tavo::fromCp1252(name);
  auto brands = tavo::loadBrandTable(dataDir());
  if (!brands) return false;
  state.brands = std::move(brands).value();
  return true;
}
