#include "shell/application.h"

#include <QApplication>
#include <QStyleFactory>

namespace tavo {

void prepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tavo-setup"));
  QApplication::setDesktopFileName(QStringLiteral("tavo-setup"));
  if (auto* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  (void)app;
}

}  // namespace tavo
