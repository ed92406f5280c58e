// Controls that show catalogue and database texts as plain text, never as markup
// or with '&' shortcuts. Each keeps the text it was given (CR LF line ends and all)
// and shows it with plain line breaks.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavo {

// "\r\n" (and a lone "\r") as "\n".
QString plainLines(const QString& text);

// A caption or status label: centred at the top, word-wrapped, own background.
class PlainLabel : public QLabel {
  Q_OBJECT
 public:
  explicit PlainLabel(QWidget* parent);
  void setText(const QString& text);
  QString text() const { return text_; }
  void setTextColour(const QColor& colour);
  QColor textColour() const;
  // Transparent: the drawn texts under the label show through it.
  void setTransparent(bool transparent);

 private:
  QString text_;
};

// The help box: multi-line, read-only, vertical scroll bar.
class HelpBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit HelpBox(QWidget* parent);
  void setText(const QString& text);
  QString text() const { return text_; }

 private:
  QString text_;
};

// A push button whose caption wraps onto further lines, as the wizard's buttons do.
class WrapButton : public QPushButton {
  Q_OBJECT
 public:
  explicit WrapButton(QWidget* parent);
  void setText(const QString& text);
  QString text() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace tavo
