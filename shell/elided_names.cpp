/*
 * Caps the width hint of a list's items at the viewport and offers the full text as a tooltip on
 * items that were cut. Both overrides start from the base class's uncapped hint: one to limit it,
 * the other to tell whether the name fits.
 */
#include "shell/elided_names.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace tavo {

namespace {

class ElidedNames : public QStyledItemDelegate {
 public:
  explicit ElidedNames(QListView& list) : QStyledItemDelegate(&list), list_(list) {}

  // No wider than the list, so that the view lays its items out without
  // scrolling and the style elides what does not fit.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::min(size.width(), list_.viewport()->width()));
    return size;
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    // The base hint is asked here because the override's is already capped: a 300-pixel name in a
    // 200-pixel row gives 300 > 200, so the tooltip shows.
    const bool elided = QStyledItemDelegate::sizeHint(option, index).width() > option.rect.width();
    if (event->type() != QEvent::ToolTip || !elided)
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                       option.rect);
    return true;
  }

 private:
  QListView& list_;
};

}  // namespace

void elideLongNames(QListView& list) {
  // The view doesn't take ownership of a delegate; the list is its QObject parent and deletes it.
  list.setItemDelegate(new ElidedNames(list));
  list.setTextElideMode(Qt::ElideMiddle);
  list.setWordWrap(false);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace tavo
