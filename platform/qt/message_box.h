// Message boxes with one OK button, behind an interface so that tests never
// open a real modal dialog.
#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace tavo {

enum class BoxIcon { error, exclamation };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns when it has been closed.
  virtual void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) = 0;
};

// The box as the program shows it: the text as plain text, one OK button.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, BoxIcon icon, const QString& title,
                                            const QString& text);

// Real QMessageBox dialogs.
std::unique_ptr<MessageBoxes> makeQtMessageBoxes();

}  // namespace tavo
