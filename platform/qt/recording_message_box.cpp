/*
 * Stores each box before whileOpen runs, so the callback finds it in shown.
 */
#include "platform/qt/recording_message_box.h"

namespace tavo {

void RecordingMessageBoxes::show(QWidget*, BoxIcon icon, const QString& title, const QString& text) {
  shown.push_back({icon, title, text});
  if (whileOpen) whileOpen(shown.back());
}

}  // namespace tavo
