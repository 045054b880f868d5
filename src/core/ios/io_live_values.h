#pragma once

#include "core/model/plant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

namespace velmora::ios {

// A live value: an integer for digital points and for analog points of an integer type, a real
// for analog REAL points.
using IoValue = std::variant<qint64, double>;

// One analog point's read: with the real read for REAL, else with the integer read (a DINT read as
// a real would show its bits as a float).
struct IoAnalogRead {
  QString tag;
  bool real = true;

  bool operator==(const IoAnalogRead&) const = default;
};

// The reads of one refresh: the digital tags in one batch, then the analog points one by one.
struct IoRefreshPlan {
  QStringList digitalTags;     // each once, none empty, in list order
  QList<IoAnalogRead> analog;  // each tag and read once, none empty, in list order

  bool isEmpty() const { return digitalTags.isEmpty() && analog.isEmpty(); }
};
IoRefreshPlan planRefresh(const QList<IoPoint>& points);

// The values one refresh brought, in the order they were read; a read that gave nothing is missing.
using IoReadValues = QList<std::pair<QString, IoValue>>;

// Rows of the shown list whose value cell changed: first to last, for one dataChanged.
struct IoRowRange {
  int first = 0;
  int last = 0;

  bool operator==(const IoRowRange&) const = default;
};

// The live values of the I/O list, keyed by tag, so points with the same tag show the same value.
// Values are only added or replaced, never removed: the last known value stays on screen after
// the connection is lost.
class IoLiveValues {
 public:
  std::optional<IoValue> value(const QString& tag) const;
  qsizetype size() const { return m_values.size(); }

  // Puts the values of one refresh in and gives the range of shown rows (positions into the list
  // of shown point positions) whose value changed, none when no shown value changed.
  std::optional<IoRowRange> merge(const IoReadValues& read, const QList<IoPoint>& points,
                                  const QList<int>& shownRows);

 private:
  QHash<QString, IoValue> m_values;
};

// A digital point is lit when its value is known and not 0.
bool isOn(const std::optional<IoValue>& value);
// An analog point's value cell: "—" without a value; a real with two decimals or an integer as it
// is, then a blank and the unit when there is one ("21.50 °C", "1200 rpm").
QString valueText(const std::optional<IoValue>& value, const QString& unit);

}  // namespace velmora::ios
