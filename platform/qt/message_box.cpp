/*
 * Builds each box separately from showing it, so its text and settings can be examined without a
 * modal dialog.
 */
#include "platform/qt/message_box.h"

#include <QMessageBox>

namespace tavo {

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, BoxIcon icon, const QString& title,
                                            const QString& text) {
  QString lines = text;
  // Windows line ends become single newlines.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto box =
      std::make_unique<QMessageBox>(icon == BoxIcon::error ? QMessageBox::Critical : QMessageBox::Warning,
                                    title, lines, QMessageBox::Ok, parent);
  // By default Qt guesses the format, and text that looks like markup would be rendered as rich
  // text.
  box->setTextFormat(Qt::PlainText);
  return box;
}

namespace {

class QtMessageBoxes final : public MessageBoxes {
 public:
  void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) override {
    makeMessageBox(parent, icon, title, text)->exec();
  }
};

}  // namespace

std::unique_ptr<MessageBoxes> makeQtMessageBoxes() { return std::make_unique<QtMessageBoxes>(); }

}  // namespace tavo
