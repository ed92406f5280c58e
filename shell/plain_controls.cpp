/*
 * Qt controls that show text literally, with line breaks normalised by plainLines and no markup or
 * shortcut characters interpreted. The label, help box and wrapping button keep the text as given
 * beside the converted copy handed to Qt. Both button classes paint themselves first and then
 * share paintFocusRing, which draws over the finished face.
 */
#include "shell/plain_controls.h"

#include "shell/twips.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace tavo {

QString plainLines(const QString& text) {
  QString lines = text;
  // Pairs go first; otherwise "\r\n" would turn into two line breaks.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setAutoFillBackground(true);
}

void PlainLabel::setText(const QString& text) {
  text_ = text;
  QLabel::setText(plainLines(text));
}

void PlainLabel::setTextColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

QColor PlainLabel::textColour() const { return palette().color(QPalette::WindowText); }

void PlainLabel::setTransparent(bool transparent) { setAutoFillBackground(!transparent); }

// Opens its own painter on the button, so it has to run inside a paint event, after other painters
// on it have ended.
void paintFocusRing(QWidget& button) {
  if (!button.hasFocus()) return;
  constexpr int inset = 3;  // clear of the style's own border
  constexpr int width = 2;
  const QRect r = button.rect().adjusted(inset, inset, -inset, -inset);
  QPainter painter(&button);
  for (const QRect& side :
       {QRect(r.left(), r.top(), r.width(), width), QRect(r.left(), r.bottom() - width + 1, r.width(), width),
        QRect(r.left(), r.top(), width, r.height()),
        QRect(r.right() - width + 1, r.top(), width, r.height())})
    painter.fillRect(side, Qt::black);
}

HelpBox::HelpBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTabChangesFocus(true);
  // The text keeps clear of the frame by margins outside the viewport, so
  // that the viewport holds whole lines, scrolled or not.
  document()->setDocumentMargin(0);
  setViewportMargins(textInset, textInset, textInset, textInset);
  // The margins and the frame are painted too: nothing of the screen under the
  // box shows through them.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void HelpBox::setText(const QString& text) {
  text_ = text;
  setPlainText(plainLines(text));
}

// Lays out one sample line to measure its height, rounded up so that a fractional height doesn't
// cut the last line.
int HelpBox::lineHeight() const {
  QTextLayout layout(QStringLiteral("X"), font());
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return static_cast<int>(std::ceil(line.height()));
}

void HelpBox::fitWholeLines(int height) {
  const int frame = 2 * frameWidth();
  // With 100 pixels inside frame and insets and 16-pixel lines, 6 lines fit and the box loses 4
  // pixels. At least one line is kept, so the box can end up taller than a very small height.
  const int lines = std::max(1, (height - frame - 2 * textInset) / lineHeight());
  resize(width(), frame + 2 * textInset + lines * lineHeight());
}

WrapButton::WrapButton(QWidget* parent) : QPushButton(parent) {}

void WrapButton::setText(const QString& text) {
  caption_ = text;
  // The base keeps an escaped copy (for accessibility) so no '&' becomes a shortcut.
  QString escaped = plainLines(text);
  escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
  QPushButton::setText(escaped);
  update();
}

// While held, the button stays hidden and setVisible only records the wish in wanted_, which
// release then applies. A second hold must return early: it would find the button hidden and
// overwrite that wish.
void WrapButton::holdBack(bool held) {
  if (held == held_) return;
  // isHidden() reflects the button's own state; isVisible() would also be false while the parent
  // isn't shown.
  if (held) wanted_ = !isHidden();
  held_ = held;
  // Calls the base directly, since the override would replace wanted_.
  QPushButton::setVisible(!held && wanted_);
}

void WrapButton::setVisible(bool visible) {
  wanted_ = visible;
  QPushButton::setVisible(visible && !held_);
}

void WrapButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style draws only the face; the caption is drawn below, because it has to wrap.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  // A pressed button moves its caption one pixel right and down, without changing the area's size.
  const int shift = isDown() ? 1 : 0;
  const int x = pixels(layout::buttonCaptionMarginX);
  const int y = pixels(layout::buttonCaptionMarginY);
  const QRect area = rect().adjusted(x + shift, y + shift, -x + shift, -y + shift);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, plainLines(caption_));
  // Ended by hand because paintFocusRing starts another painter on the same widget.
  painter.end();
  paintFocusRing(*this);
}

void FlagButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  paintFocusRing(*this);
}

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
  const bool upOrDown = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
  // The keypad flag is masked out because arrow keys can carry it. With nothing selected, either
  // arrow picks the first row instead of moving on from a current row that isn't selected.
  if (upOrDown && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && count() > 0 &&
      selectedItems().isEmpty()) {
    setCurrentRow(0);
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace tavo
