#pragma once

#include "core/model/documents.h"
#include "core/plc/plc_value.h"

#include <QHash>
#include <QList>
#include <QString>

namespace velmora::hmi {

// Last known value per tag and type of one HMI screen in run mode.
using TagValues = QHash<PlcTagRef, double>;
// Why a tag gave no value in the last read that asked for it, per tag and type.
using TagFailures = QHash<PlcTagRef, QString>;

// How one of an element's tags is read: by the element's data type.
inline PlcTagRef readRef(const HmiWidget& widget, const QString& tag) {
  return {tag, widget.dataType};
}

// The reads of one poll cycle: every tag of the screen's elements once per data type, in screen
// order. Text labels are never read; the tag of a slider being dragged (draggedTag, empty for
// none) is left out so the poll does not pull the thumb back.
QList<PlcTagRef> collectTags(const HmiScreen& screen, const QString& draggedTag);

// Takes a batch result into the known values and failures: a tag read has its value and no
// failure; a tag that failed has its reason and no value, so that nothing old is shown as current.
// Tags the result does not name keep what they had.
void mergeReadings(TagValues& values, TagFailures& failures, const PlcReadings& result);

}  // namespace velmora::hmi
