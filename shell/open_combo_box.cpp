#include "shell/open_combo_box.h"

#include "shell/twips.h"

#include <QKeyEvent>

namespace tavo {

namespace {
// The edit field keeps the height the control was designed with.
const int editHeight = pixels(layout::comboFieldHeight);
const int smallestList = pixels(layout::smallestComboList);
}  // namespace

OpenComboBox::OpenComboBox(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListWidget(this)) {
  setFocusProxy(edit_);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The keyboard stays in the field: a click on an entry focuses the field, and
  // Up and Down there walk the list.
  list_->setFocusPolicy(Qt::ClickFocus);
  list_->setFocusProxy(edit_);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) edit_->setText(list_->item(row)->text());
  });
  // Also the entry already current: the field gets its name back, caret at the end.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    edit_->setText(item->text());
    edit_->setFocus(Qt::MouseFocusReason);
  });
  edit_->installEventFilter(this);
}

QString OpenComboBox::itemText(int index) const {
  const QListWidgetItem* item = list_->item(index);
  return item ? item->text() : QString();
}

void OpenComboBox::setCurrentIndex(int index) {
  if (index < 0) {
    list_->setCurrentRow(-1);
    list_->clearSelection();
    return;
  }
  list_->setCurrentRow(index);
}

void OpenComboBox::resizeEvent(QResizeEvent*) { layoutParts(); }

void OpenComboBox::showEvent(QShowEvent*) { layoutParts(); }

void OpenComboBox::layoutParts() {
  const int field = std::min(height(), editHeight);
  edit_->setGeometry(0, 0, width(), field);
  const int rest = height() - field;
  list_->setGeometry(0, field, width(), std::max(rest, 0));
  list_->setVisible(rest >= smallestList);
}

// Up and Down in the field walk through the list.
bool OpenComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress && list_->count() > 0) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
      const int row = list_->currentRow() + (key == Qt::Key_Down ? 1 : -1);
      if (row >= 0 && row < list_->count()) setCurrentIndex(row);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavo
