#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::io_check {

// A live value: an integer for digital points and for analog points of an integer type, a real
// for analog REAL and LREAL points.
using IoValue = PlcValue;

// How a point's tag is read: a digital point as BOOL, an analog point by its data type (a DINT read
// as a real would show its bits as a float).
inline PlcTagRef readRef(const IoPoint& point) {
  return {point.tag, point.dataType};
}

// The reads of one refresh, in one batch: each tag and type once, none empty, in list order.
QList<PlcTagRef> refreshTags(const QList<IoPoint>& points);

// Rows of the shown list whose value cell changed: first to last, for one dataChanged.
struct IoRowRange {
  int first = 0;
  int last = 0;

  bool operator==(const IoRowRange&) const = default;
};

// The live values of the I/O list, keyed by tag and type, so points read the same way show the same
// value and a tag read two ways shows each reading on its own points. Values are only added or
// replaced, never removed: the last known value stays after the connection is lost and while a tag
// cannot be read. A tag whose last read failed also keeps why, until it is read again.
class IoLiveValues {
 public:
  std::optional<IoValue> value(const PlcTagRef& tag) const;
  // Why the tag's last read gave no value; none when it gave one (or was never read).
  std::optional<QString> failure(const PlcTagRef& tag) const;
  qsizetype size() const { return m_values.size(); }

  // Puts the values and failures of one refresh in and gives the range of shown rows (positions
  // into the list of shown point positions) whose value cell changed, none when no shown cell did.
  std::optional<IoRowRange> merge(const PlcReadings& read, const QList<IoPoint>& points,
                                  const QList<int>& shownRows);

 private:
  QHash<PlcTagRef, IoValue> m_values;
  QHash<PlcTagRef, QString> m_failures;
};

// A digital point is lit when its value is known and not 0.
bool isOn(const std::optional<IoValue>& value);
// An analog point's value cell: "—" without a value; a real with two decimals or an integer as it
// is, then a blank and the unit when there is one ("21.50 °C", "1200 rpm").
QString valueText(const std::optional<IoValue>& value, const QString& unit);

}  // namespace velmora::io_check
