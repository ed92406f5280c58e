/*
 * Fills one list with a folder's ancestors and sub-folders, and another with the files of a folder
 * that match a pattern. Each row of the folder list carries its full path as item data, because
 * its text is indented and shortened; activating a row feeds that path back into setPath, which
 * rebuilds the list. File rows are plain names, so the selected text is the file name itself.
 */
#include "shell/folder_lists.h"

#include "shell/elided_names.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

namespace tavo {

namespace {
constexpr int pathRole = Qt::UserRole;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // toString() yields a string of its own, which matters because setPath clears the list and
  // deletes this item.
  connect(this, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { setPath(item->data(pathRole).toString()); });
}

void FolderList::setPath(const QString& path) {
  // Made absolute and cleaned so that spellings of one folder compare equal: "/usr/lib/../share"
  // becomes "/usr/share".
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  const bool changed = clean != path_;
  path_ = clean;
  // An unchanged path is read again too, but without the signal. When the signal does come, the
  // rows are already new.
  fill();
  if (changed) emit pathChanged();
}

void FolderList::fill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // Ancestors, root first, each one step further in.
  QStringList chain;
  // For "/usr/lib" the chain grows to "/", "/usr", "/usr/lib". A failing cdUp() also ends the
  // loop.
  for (QDir dir(path_);;) {
    chain.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  int depth = 0;
  for (const QString& folder : chain) {
    // dirName() of a root is empty, so the root shows its path.
    const QString name = QDir(folder).isRoot() ? folder : QDir(folder).dirName();
    auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
    item->setData(pathRole, folder);
    ++depth;
  }
  const QDir here(path_);
  const QStringList subfolders =
      here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subfolders) {
    auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + name, this);
    item->setData(pathRole, here.filePath(name));
  }
  // The last of the chain is the current folder: three ancestors fill rows 0 to 2, and row 2 is
  // picked.
  setCurrentRow(static_cast<int>(chain.size()) - 1);
}

FileList::FileList(QWidget* parent) : ChoiceList(parent) { elideLongNames(*this); }

void FileList::setFolder(const QString& folder) {
  folder_ = QDir::cleanPath(QDir(folder).absolutePath());
  fill();
}

void FileList::setPattern(const QString& pattern) {
  pattern_ = pattern;
  fill();
}

QString FileList::selectedName() const {
  const auto items = selectedItems();
  return items.isEmpty() ? QString() : items.first()->text();
}

void FileList::fill() {
  clear();
  // Until a folder is set the list stays empty; a QDir of an empty path would list the working
  // directory.
  if (folder_.isEmpty()) return;
  QDir dir(folder_);
  dir.setNameFilters({pattern_});
  addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

}  // namespace tavo
