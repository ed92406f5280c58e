/*
 * Asks Qt for the desktop folder and checks that it is a directory, since Qt may name one that
 * does not exist.
 */
#include "platform/qt/desktop_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavo {

QString desktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return QDir::cleanPath(desktop);
  return QDir::homePath();
}

}  // namespace tavo
