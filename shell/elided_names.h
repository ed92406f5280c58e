// Names in a list as wide as the list at most: a longer one is shown cut in
// the middle, where its start and its end (the extension) stay readable, and
// the whole name comes as its tooltip. The item keeps the whole name as its
// text, for selection and the screen reader.
#pragma once

class QListView;

namespace tavo {

// Sets list up so: no horizontal scrolling, long names elided in the middle.
void elideLongNames(QListView& list);

}  // namespace tavo
