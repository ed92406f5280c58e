// The folder list and the file list of the code-file choice. Both read the
// folder synchronously whenever it changes.
#pragma once

#include "shell/plain_controls.h"

#include <QListWidget>

namespace tavo {

// The folders from the root down to the current one, then its sub-folders; a
// double click (or Enter) on an entry moves there.
class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent);
  QString path() const { return path_; }
  // Moves to the folder; pathChanged follows when it is another folder than before.
  void setPath(const QString& path);

 signals:
  void pathChanged();

 private:
  void fill();
  QString path_;
};

// The files of one folder that match a pattern (case-insensitive), by name; a
// name longer than the list is shown elided in the middle.
class FileList : public ChoiceList {
  Q_OBJECT
 public:
  explicit FileList(QWidget* parent);
  QString folder() const { return folder_; }
  void setFolder(const QString& folder);
  QString pattern() const { return pattern_; }
  void setPattern(const QString& pattern);
  // The selected file's name; empty when none is selected.
  QString selectedName() const;

 private:
  void fill();
  QString folder_;
  QString pattern_ = QStringLiteral("*.*");
};

}  // namespace tavo
