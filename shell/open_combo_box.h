// A combo box whose list is always shown under its edit field; the control's
// height decides how much of the list shows. Choosing an entry puts it into the field.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

namespace tavo {

class OpenComboBox : public QWidget {
  Q_OBJECT
 public:
  explicit OpenComboBox(QWidget* parent);

  QString text() const { return edit_->text(); }
  void setText(const QString& text) { edit_->setText(text); }
  void clearList() { list_->clear(); }
  void addItem(const QString& text) { list_->addItem(text); }
  int count() const { return list_->count(); }
  QString itemText(int index) const;
  int currentIndex() const { return list_->currentRow(); }
  void setCurrentIndex(int index);  // -1: no entry selected

  QLineEdit* editField() const { return edit_; }
  QListWidget* listBox() const { return list_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutParts();
  QLineEdit* edit_;
  QListWidget* list_;
};

}  // namespace tavo
