// The window's controls found the Qt way, by their object names: each control
// is named after its member in shell/window_controls.h. For the tests, the
// screenshot walk and the benchmarks, which act on the window as a user does.
#pragma once

#include "shell/window_controls.h"

#include <QWidget>

#include <vector>

namespace tavo::testing {

class ControlFinder {
 public:
  virtual ~ControlFinder() = default;

  WrapButton* backButton() { return find<WrapButton>("backButton"); }
  WrapButton* nextButton() { return find<WrapButton>("nextButton"); }
  WrapButton* helpButton() { return find<WrapButton>("helpButton"); }
  WrapButton* anotherButton() { return find<WrapButton>("anotherButton"); }
  HelpBox* helpBox() { return find<HelpBox>("helpBox"); }
  PlainLabel* captionLabel() { return find<PlainLabel>("captionLabel"); }
  PlainLabel* statusLabel() { return find<PlainLabel>("statusLabel"); }
  OpenComboBox* brandEntry() { return find<OpenComboBox>("brandEntry"); }
  QLineEdit* modelEntry() { return find<QLineEdit>("modelEntry"); }
  ChoiceList* modelList() { return find<ChoiceList>("modelList"); }
  WrapButton* notListedButton() { return find<WrapButton>("notListedButton"); }
  ChoiceList* applianceKindList() { return find<ChoiceList>("applianceKindList"); }
  WrapButton* yesButton() { return find<WrapButton>("yesButton"); }
  WrapButton* noButton() { return find<WrapButton>("noButton"); }
  WrapButton* checkSoundButton() { return find<WrapButton>("checkSoundButton"); }
  WrapButton* testVolumeButton() { return find<WrapButton>("testVolumeButton"); }
  QLineEdit* serviceEntry() { return find<QLineEdit>("serviceEntry"); }
  QLabel* usbKeypadPicture() { return find<QLabel>("usbKeypadPicture"); }
  QLabel* soundKeypadPicture() { return find<QLabel>("soundKeypadPicture"); }
  QLabel* logo() { return find<QLabel>("logo"); }
  FolderList* folderList() { return find<FolderList>("folderList"); }
  FileList* codeFileList() { return find<FileList>("codeFileList"); }
  QRadioButton* codeFileOption() { return find<QRadioButton>("codeFileOption"); }
  QRadioButton* codeNumberOption() { return find<QRadioButton>("codeNumberOption"); }
  // A flag a language, in the order of message.dat.
  std::vector<QPushButton*> flagButtons() {
    const auto found = searchedWindow().findChildren<QPushButton*>(QStringLiteral("flagButtons"),
                                                                   Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
  }

 protected:
  // The window whose controls are looked for.
  virtual QWidget& searchedWindow() = 0;

 private:
  template <class Control>
  Control* find(const char* name) {
    return searchedWindow().findChild<Control*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
  }
};

// The controls of one window.
class ControlsOf final : public ControlFinder {
 public:
  explicit ControlsOf(QWidget& window) : window_(window) {}

 protected:
  QWidget& searchedWindow() override { return window_; }

 private:
  QWidget& window_;
};

}  // namespace tavo::testing
