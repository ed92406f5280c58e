// The window's controls, each under the name that is also its objectName.
#pragma once

#include "shell/folder_lists.h"
#include "shell/open_combo_box.h"
#include "shell/plain_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace tavo {

// Every control of the window: the screens' texts, buttons, entries and lists,
// the flags of the language choice and the service screen's folder lists.
struct WindowControls {
  WrapButton* backButton = nullptr;
  WrapButton* nextButton = nullptr;
  WrapButton* helpButton = nullptr;
  WrapButton* anotherButton = nullptr;  // after a transfer: program another remote
  HelpBox* helpBox = nullptr;           // the help box over the text area
  PlainLabel* captionLabel = nullptr;   // transparent after start-up
  PlainLabel* statusLabel = nullptr;    // the screen's message, in a colour
  OpenComboBox* brandEntry = nullptr;   // the brand entry with its candidate list
  QLineEdit* modelEntry = nullptr;
  ChoiceList* modelList = nullptr;           // the models found
  WrapButton* notListedButton = nullptr;     // "My model is not listed", under the model list
  ChoiceList* applianceKindList = nullptr;   // the kinds of appliance of the brand's code sets
  WrapButton* yesButton = nullptr;           // the appliance answers, after a trial transfer
  WrapButton* noButton = nullptr;            // it does not
  WrapButton* checkSoundButton = nullptr;    // after the sound: play it again while the microphone listens
  WrapButton* testVolumeButton = nullptr;    // beside it: a short tone, measured
  QLineEdit* serviceEntry = nullptr;         // the service screen's timer or program number
  QLabel* usbKeypadPicture = nullptr;        // the keys to hold, USB path
  QLabel* soundKeypadPicture = nullptr;      // the keys to hold, sound path
  std::vector<FlagButton*> flagButtons;      // a flag a language; element 0 made with the window
  QLabel* logo = nullptr;                    // the logo banner of the welcome screen
  FolderList* folderList = nullptr;          // FILE: the folders
  FileList* codeFileList = nullptr;          // FILE: the code files of the folder
  QRadioButton* codeFileOption = nullptr;    // FILE
  QRadioButton* codeNumberOption = nullptr;  // PROG. N°
};

}  // namespace tavo
