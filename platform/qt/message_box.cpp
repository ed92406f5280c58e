#include "platform/qt/message_box.h"

#include <QMessageBox>

namespace tavo {

namespace {

class QtMessageBoxes final : public MessageBoxes {
 public:
  void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) override {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon == BoxIcon::error ? QMessageBox::Critical : QMessageBox::Warning, title,
                    lines, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
};

}  // namespace

std::unique_ptr<MessageBoxes> makeQtMessageBoxes() { return std::make_unique<QtMessageBoxes>(); }

}  // namespace tavo
