// Controls that show catalogue and database texts as plain text, never as markup
// or with '&' shortcuts. Each keeps the text it was given (CR LF line ends and all)
// and shows it with plain line breaks.
#pragma once

#include <QLabel>
#include <QListWidget>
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

// The focus ring of the window's buttons: 2 pixels of black, 3 pixels inside the edge.
void paintFocusRing(QWidget& button);

// The help box: multi-line, read-only, a vertical scroll bar when the text is longer.
class HelpBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit HelpBox(QWidget* parent);
  void setText(const QString& text);
  QString text() const { return text_; }
  // The height of one line of text in the box's font.
  int lineHeight() const;
  // As high as whole lines allow within height pixels: no line shows cut in half.
  void fitWholeLines(int height);

  static constexpr int textInset = 4;  // pixels between the frame and the text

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

  // While held back (the help box is open) the button stays hidden; showing and
  // hiding it only note what the screen wants, and the release brings that back.
  void holdBack(bool held);
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  bool held_ = false;
  bool wanted_ = false;  // shown as the screen last asked, while held back
};

// A flag of the language choice: a picture button with the window's focus ring.
class FlagButton : public QPushButton {
  Q_OBJECT
 public:
  explicit FlagButton(QWidget* parent) : QPushButton(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A list of choices. While none is chosen, the first Up or Down chooses the first
// entry (a plain list would start from the entry the focus frame marks, and skip it).
class ChoiceList : public QListWidget {
  Q_OBJECT
 public:
  explicit ChoiceList(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavo
