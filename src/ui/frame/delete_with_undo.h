#pragma once

#include "core/store/project_list.h"
#include "ui/frame/navigator.h"

#include <QCoreApplication>

namespace velmora {

// The text of the message that offers to undo a deletion.
inline QString deletedText() {
  return QCoreApplication::translate("DeleteWithUndo", "Deleted.");
}

// Deletes the record at `index` of `list` at once and offers "Undo" for a few seconds, which puts
// the record back where it stood (see ProjectList::restore).
template <typename Record>
bool deleteWithUndo(Navigator* navigator, ProjectList<Record>& list, qsizetype index) {
  if (index < 0 || index >= list.size()) return false;
  const Record record = list.at(index);
  if (!list.removeAt(index)) return false;
  if (navigator) navigator->offerUndo(deletedText(), [&list, index, record] { list.restore(index, record); });
  return true;
}

}  // namespace velmora
