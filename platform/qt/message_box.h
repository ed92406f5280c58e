// Message boxes with one OK button, behind an interface so that tests never
// open a real modal dialog.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace tavo {

enum class BoxIcon { error, exclamation };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns when it has been closed.
  virtual void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) = 0;
};

// Real QMessageBox dialogs; the text is always shown as plain text.
std::unique_ptr<MessageBoxes> makeQtMessageBoxes();

}  // namespace tavo
