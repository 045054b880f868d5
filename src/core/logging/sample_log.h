#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

#include "core/model/micro_date_time.h"
#include "core/plc/plc_value.h"

namespace velmora {

// One value of a sample: the column of its tag in the log and the number as it was read.
struct LogCell {
  quint32 column = 0;
  bool real = false;
  qint64 bits = 0;  // the integer, or the bit pattern of the real

  static LogCell make(quint32 column, const PlcValue& value);
  PlcValue value() const;
  double number() const;
};

// Statistics of one tag over all samples that hold it. Minimum and maximum keep the number as read
// (integer or real); among equal values the earliest one counts.
struct TagStats {
  double mean = 0;
  PlcValue max = qint64(0);
  PlcValue min = qint64(0);
  qint64 count = 0;
};

// The recorded samples in time order, at most kMaxSamples of them; appending beyond that drops the
// oldest. Each tag name gets a column on its first value; a sample stores only the cells of the
// tags read in its step, all samples side by side in one flat array (16 bytes per value, a few
// more per sample), so a full log of 20 tags takes about 17 MB and copies in one go.
class SampleLog {
 public:
  static constexpr qsizetype kMaxSamples = 50000;

  qsizetype size() const { return qsizetype(m_times.size()) - m_head; }
  bool isEmpty() const { return size() == 0; }
  MicroDateTime time(qsizetype index) const;
  std::span<const LogCell> cells(qsizetype index) const;
  // The column of a tag name; -1 when no sample held a value of that tag.
  qsizetype columnOf(const QString& name) const { return m_columns.value(name, -1); }
  qsizetype columnCount() const { return m_columns.size(); }

  // Samples without any value are not kept.
  void append(const MicroDateTime& time, const PlcValues& values);
  void clear();

  // For each given name that has at least one value.
  QMap<QString, TagStats> stats(const QStringList& names) const;

 private:
  void dropOldest();

  // Samples before m_head are dropped; their storage is given back in batches.
  qsizetype m_head = 0;
  std::vector<qint64> m_times;    // microseconds since the epoch
  std::vector<quint32> m_starts;  // each sample's first cell in m_cells
  std::vector<LogCell> m_cells;
  QHash<QString, qsizetype> m_columns;
};

}  // namespace velmora
