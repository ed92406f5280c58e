/*
 * Gives assistive technology one ordered list of the window's children, mixing its controls with
 * texts that are only painted and have no widget. Qt calls the installed factory for an object,
 * and a SetupWindow gets an interface that builds the list afresh on each query. The painted texts
 * get small interfaces of their own, registered in Qt's accessibility cache and replaced when the
 * window's texts differ from those last seen. Separately, the fields and lists are named from
 * messages in the chosen language.
 */
#include "shell/setup_window_accessible.h"

#include "shell/reading_order.h"
#include "shell/setup_window.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>

namespace tavo {

namespace {

// One drawn text: read-only, no children, placed where it is painted.
class DrawnTextAccessible final : public QAccessibleInterface {
 public:
  // Copies the text and its rectangle, so the object doesn't depend on the window's list of drawn
  // texts, which can change while a client still holds this interface.
  DrawnTextAccessible(SetupWindow* window, const DrawnText& text)
      : window_(window), text_(text.text), place_(drawnTextRect(text)) {}

  // The QPointer turns null when the window is destroyed; the methods that use the window check it
  // or pass the null on.
  bool isValid() const override { return !window_.isNull(); }
  // No QObject stands behind a painted text, which is why it is registered by id and not found
  // through an object.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(window_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  // Mapped to screen coordinates on each call, because the window may have moved since the text
  // was drawn.
  QRect rect() const override {
    if (!window_) return {};
    return QRect(window_->mapToGlobal(place_.topLeft()), place_.size());
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.invisible = !window_ || !window_->isVisible();
    return s;
  }
  QRect place() const { return place_; }

 private:
  QPointer<SetupWindow> window_;
  QString text_;
  QRect place_;  // in the window
};

// The window: its controls and its drawn texts as one list of children.
class WindowAccessible final : public QAccessibleWidget {
 public:
  explicit WindowAccessible(SetupWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

  // Count, child and index all go through children(), so they agree with each other as long as the
  // window doesn't change between calls.
  int childCount() const override { return static_cast<int>(children().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto list = children();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : nullptr;
  }
  // Comparing pointers works because the cache hands out the same interface for the same widget or
  // id.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto list = children();
    const auto found = std::find(list.begin(), list.end(), child);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
  }

 private:
  // The cast holds because the constructor accepts nothing but a SetupWindow.
  SetupWindow* setupWindow() const { return static_cast<SetupWindow*>(widget()); }

  // The text area top to bottom (left to right on one height), then the button column.
  std::vector<QAccessibleInterface*> children() const {
    struct Entry {
      QRect place;
      QAccessibleInterface* iface;
    };
    std::vector<Entry> entries;
    // Drawn texts go in first; the stable sort below then keeps them ahead of a control that ranks
    // equal in reading order.
    for (const auto& [id, place] : drawnTexts())
      entries.push_back({place, QAccessible::accessibleInterface(id)});
    // Direct children only, as deeper widgets belong to their own parent's interface. Child
    // windows such as dialogs are left out, while hidden controls stay in.
    for (QWidget* w : setupWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
          entries.push_back({w->geometry(), iface});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return readsBefore(a.place, b.place); });
    std::vector<QAccessibleInterface*> list;
    // An id that the cache no longer knows gives null and is dropped here, so clients are not
    // handed an empty child.
    for (const Entry& e : entries)
      if (e.iface) list.push_back(e.iface);
    return list;
  }

  // The interfaces of the drawn texts, made again when the texts have changed;
  // the accessibility cache owns them.
  const std::vector<std::pair<QAccessible::Id, QRect>>& drawnTexts() const {
    // Compared by value, so an unchanged screen keeps its interfaces and ids from one query to the
    // next.
    if (setupWindow()->drawnTexts() != shown_) {
      // The old interfaces are deleted through the cache, which owns them; deleting them directly
      // would leave dead entries behind.
      for (const auto& entry : ids_) QAccessible::deleteAccessibleInterface(entry.first);
      ids_.clear();
      shown_ = setupWindow()->drawnTexts();
      for (const DrawnText& t : shown_) {
        auto* iface = new DrawnTextAccessible(setupWindow(), t);
        ids_.emplace_back(QAccessible::registerAccessibleInterface(iface), iface->place());
      }
    }
    return ids_;
  }

  // Mutable because Qt's const queries refresh them. Both change together: ids_ holds one id and
  // rectangle for each text in shown_, in the same order.
  mutable std::vector<DrawnText> shown_;
  mutable std::vector<std::pair<QAccessible::Id, QRect>> ids_;
};

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* formFactory(const QString&, QObject* object) {
  if (auto* window = qobject_cast<SetupWindow*>(object)) return new WindowAccessible(window);
  return nullptr;
}

}  // namespace

void installWindowAccessibility() {
  // A static local is initialised once, so later calls do nothing.
  static const bool installed = [] {
    QAccessible::installFactory(formFactory);
    return true;
  }();
  (void)installed;
}

// Call it once the language is chosen, and again if it changes, because the names are copies of
// the message texts.
void nameControls(const WindowControls& controls, const SetupWindow& window) {
  // The prompts the labels show above the fields. No label is made a buddy: a
  // buddy's label would take an '&' in a brand or model name for a shortcut.
  controls.brandEntry->editField()->setAccessibleName(window.message(Msg::brandPrompt));
  controls.modelEntry->setAccessibleName(window.message(Msg::modelPrompt));
  // The drop-down list is a widget of its own, so it needs the prompt as well as the edit field.
  controls.brandEntry->listBox()->setAccessibleName(window.message(Msg::brandPrompt));
  controls.modelList->setAccessibleName(window.message(Msg::chooseModelHelp));
  controls.applianceKindList->setAccessibleName(window.message(Msg::applianceKindQuestion));
  controls.serviceEntry->setAccessibleName(window.message(Msg::timerPrompt));
  controls.helpBox->setAccessibleName(window.message(Msg::help));
  for (QWidget* list : std::initializer_list<QWidget*>{controls.folderList, controls.codeFileList}) {
    // Takes the option's present caption, which must therefore be set before this runs.
    list->setAccessibleName(controls.codeFileOption->text());
    list->setAccessibleDescription(window.message(Msg::codeFileHelp));
  }
}

}  // namespace tavo
