#include "shell/plain_controls.h"

#include "shell/twips.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tavo {

QString plainLines(const QString& text) {
  QString lines = text;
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

HelpBox::HelpBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void HelpBox::setText(const QString& text) {
  text_ = text;
  setPlainText(plainLines(text));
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

void WrapButton::holdBack(bool held) {
  if (held == held_) return;
  if (held) wanted_ = !isHidden();
  held_ = held;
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
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const int shift = isDown() ? 1 : 0;
  const int x = pixels(layout::buttonCaptionMarginX);
  const int y = pixels(layout::buttonCaptionMarginY);
  const QRect area = rect().adjusted(x + shift, y + shift, -x + shift, -y + shift);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, plainLines(caption_));
}

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
  const bool upOrDown = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
  if (upOrDown && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && count() > 0 &&
      selectedItems().isEmpty()) {
    setCurrentRow(0);
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace tavo
