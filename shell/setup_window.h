// The window of the setup wizard: the frame around the screens. It holds the
// controls, the wizard state, the step machine, the help box, the keys and the
// services every screen uses (messages, sounds, the interface, the image builder).
#pragma once

#include "builder/image_builder.h"
#include "catalogue/message_names.h"
#include "platform/hid/hid_layer.h"
#include "platform/qt/message_box.h"
#include "platform/sound/sound_input.h"
#include "platform/sound/sound_output.h"
#include "shell/drawn_text.h"
#include "shell/notification_sounds.h"
#include "shell/screens/screen.h"
#include "shell/step_table.h"
#include "shell/twips.h"
#include "shell/window_controls.h"
#include "shell/wizard_state.h"
#include "transfer/interface_link.h"
#include "transfer/pump_events.h"
#include "transfer/transfer_sound.h"

#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavo {

// What the window works with; tests hand in their own. Pointers are not owned;
// when one is null the window makes the program's own (real message boxes, the
// HID layer and sound output that the environment selects).
struct WindowServices {
  std::filesystem::path dataDir = ".";  // the code database
  std::filesystem::path ownFilesDir;    // message.dat, flags, pictures, sounds; dataDir when empty
  MessageBoxes* boxes = nullptr;
  hid::HidLayer* hidLayer = nullptr;
  sound::SoundOutput* soundOutput = nullptr;
  // Opens the microphone for one sound check, or says why there is none;
  // ALSA's capture device when empty.
  std::function<Result<std::unique_ptr<sound::SoundInput>>()> openSoundInput;
  std::function<QString()> desktopFolder;  // the user's desktop folder when empty
  // The value of an environment variable, empty when unset; the process's own when empty.
  std::function<std::string(const char*)> environment;
};

// What became of a key press: the wizard acted on it (it goes no further), left
// it to the control that has the focus, or it presses the focused button.
enum class KeyUse { consumed, passedOn, pressFocusedButton };

// What Enter does where the focus is.
enum class EnterMeaning {
  pressButton,     // a button: it is pressed
  takeRow,         // a list of choices: its highlighted entry is chosen, then Next
  leaveToControl,  // the folder list: it opens the highlighted folder
  next,            // an entry field, or no control in particular: Next
};

}  // namespace tavo

// The window keeps its controls (window_controls.h) to itself: the screens reach
// them through controls(); tests find each by its object name, its member's name.
class SetupWindow : public QWidget, private tavo::WindowControls {
  Q_OBJECT

 public:
  using Services = tavo::WindowServices;

  explicit SetupWindow(Services services = {});
  ~SetupWindow() override;

  // The controls the screens show and use. Places and sizes in twips: tavo::place, setTop, ...
  const tavo::WindowControls& controls() { return *this; }

  // The wizard's state; screens change it through wizard()'s operations.
  const tavo::WizardState& state() const { return wizard_.state(); }
  tavo::Wizard& wizard() { return wizard_; }
  // The screen shown at the current step: its own, or at a step that opens
  // nothing the one shown before; null when there is none.
  tavo::Screen* currentScreen() const;

  // ---- The component objects, created by start in this order.
  std::unique_ptr<tavo::NotificationSounds> notificationSounds;
  std::unique_ptr<tavo::InterfaceLink> interfaceLink;
  std::unique_ptr<tavo::ImageBuilder> imageBuilder;
  std::unique_ptr<tavo::TransferSound> transferSound;

  // The sound output, and the microphone opened for one sound check.
  tavo::sound::SoundOutput& soundOutput() { return *services_.soundOutput; }
  tavo::Result<std::unique_ptr<tavo::sound::SoundInput>> openSoundInput() {
    return services_.openSoundInput();
  }

  const std::filesystem::path& dataDir() const { return services_.dataDir; }
  QString desktopFolder() const { return services_.desktopFolder(); }
  const std::filesystem::path& ownFilesDir() const {
    return services_.ownFilesDir.empty() ? services_.dataDir : services_.ownFilesDir;
  }

  // ---- Start-up and shutdown
  // False when start-up ended early (a damaged-files box; the window is then gone).
  bool start();
  void releaseDevices();
  void closeWindow();
  void reportDamagedFiles();
  void onLanguageChosen(int index);
  bool isUnloaded() const { return unloaded_; }
  // "message.dat" is held open from start-up until the language is chosen.
  bool isCatalogueOpen() const { return catalogue_.has_value(); }
  // The font of the flag labels chosen at start-up.
  QString labelFontName() const { return labelFont_; }

  // ---- Messages of the chosen language
  QString message(tavo::Msg m) const;
  QString joinMessages(tavo::Msg first, tavo::Msg last) const;
  // A wizard box: one OK button, title message 15.
  void showError(const QString& text);
  void showWarning(const QString& text);

  // ---- Drawn texts (under the controls) and the background picture
  void printText(const QString& text, const std::string& fontName, int x, int y, double size, int colour);
  void clearDrawnTexts();
  void setFontBold(bool bold) { fontBold_ = bold; }
  bool fontBold() const { return fontBold_; }
  const std::vector<tavo::DrawnText>& drawnTexts() const { return drawnTexts_; }
  void removeBackground();
  bool isBackgroundShown() const { return !background_.isNull(); }

  // ---- Long work inside a handler
  // Lets pending window events run. Meanwhile clicks and keys that would run a
  // step again are ignored, and a close request waits until the handler returns.
  void letEventsRun();
  // The same as a hook for the transfer's long work: stop once a close is pending.
  tavo::PumpEvents pumpEvents();
  void setBusyPointer(bool busy);
  bool isBusyPointer() const { return busyPointer_; }
  bool isWorking() const { return actionDepth_ > 0; }
  // Runs a user action (click, key) unless another one is running.
  void userAction(const std::function<void()>& action);
  bool isClosePending() const { return closeRequested_; }

  // ---- Step machine, help and keys
  // Hides the screens' controls and opens the screen of the current step.
  void showStep();
  // Moves the wizard as the step table says for an event at the current step.
  void advance(tavo::StepEvent event);
  void onBack();
  void onNext();
  void onHelp();
  void showHelp();
  void hideHelp();
  std::vector<tavo::WrapButton*> heldButtons();
  // The caption of Help: "Close help" while the help box is open.
  QString helpCaption() const;
  // A key press with its modifiers, before the control that has the focus sees it.
  tavo::KeyUse handleWizardKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
  tavo::EnterMeaning enterMeaning() const;
  // After a transfer: the brand entry again, with nothing of the last choice.
  void onProgramAnother();
  // Every earlier choice undone, the entries and lists emptied; keepTimer
  // leaves the service-mode timer value.
  void forgetChoice(bool keepTimer = false);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab and Shift+Tab go through the shown controls in reading order.
  bool focusNextPrevChild(bool next) override;

 private:
  void createControls();
  void connectControls();
  void createComponents();
  void playSound(const char* name);
  bool loadDatabaseTables();

 public:
  // True when the database folder was replaced, changed or removed since its
  // tables were loaded: the user has been told in the chosen language. A
  // replaced database's tables are read again; a choice made in the search
  // or trial is forgotten (the wizard goes back to the brand entry,
  // StepEvent::databaseChanged), one made in service mode is kept and built
  // from the new database (false then). A removed one ends the program.
  bool databaseReplaced();

 private:
  // The screen of the current step's own row; null where it has none.
  tavo::Screen* stepScreen() const;
  void hideScreenControls();
  void focusScreen();
  void shutdownLink();
  void centreOnScreen();
  bool buildFlagButtons();
  QPushButton* flagButton(int index);
  void finalPlaces();
  void loadPictures();
  QPixmap picture(const char* name) const;
  // A picture file of the own files; the null pixmap when it cannot be read.
  static constexpr std::size_t maxPictureBytes = 16 << 20;
  static QPixmap pixmapOf(const std::filesystem::path& file);
  void showBox(tavo::BoxIcon icon, const QString& title, const QString& text);
  bool handleKeyPress(QWidget* receiver, QKeyEvent* event);
  void takeHighlightedRow();
  // The flag of the desktop's language, else the first.
  QPushButton* firstFocusedFlag() const;

  tavo::Wizard wizard_;
  std::vector<std::unique_ptr<tavo::Screen>> screens_;  // one a row of the step table; null where none
  tavo::Screen* shownScreen_ = nullptr;                 // the screen opened last and shown
  Services services_;
  std::unique_ptr<tavo::MessageBoxes> ownBoxes_;
  std::unique_ptr<tavo::hid::HidLayer> ownHidLayer_;
  std::unique_ptr<tavo::sound::SoundOutput> ownSoundOutput_;
  std::optional<std::vector<std::uint8_t>> catalogue_;
  QString labelFont_ = QStringLiteral("Arial");
  std::vector<tavo::DrawnText> drawnTexts_;
  bool fontBold_ = false;
  QPixmap background_;
  bool busyPointer_ = false;
  int actionDepth_ = 0;
  bool closeRequested_ = false;
  bool unloaded_ = false;
};
