// A stand-in for message boxes that records each box and answers at once.
#pragma once

#include "platform/qt/message_box.h"

#include <functional>
#include <vector>

namespace tavo {

struct ShownBox {
  BoxIcon icon = BoxIcon::error;
  QString title;
  QString text;
};

class RecordingMessageBoxes final : public MessageBoxes {
 public:
  void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) override;

  std::vector<ShownBox> shown;
  // Runs while a box is "open", before it answers (a test can close the window here).
  std::function<void(const ShownBox&)> whileOpen;
};

}  // namespace tavo
