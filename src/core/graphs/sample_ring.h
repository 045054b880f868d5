#pragma once

#include "core/model/micro_date_time.h"

#include <QList>

namespace velmora {

// One recorded value and when it arrived.
struct Sample {
  MicroDateTime time;
  double value = 0;
  bool operator==(const Sample&) const = default;
};

// The samples of one series in arrival order, at most `capacity` of them: once full, each append
// overwrites the oldest sample in place, so recording for hours never shifts or grows the list.
// Copies share the storage until one of them changes (QList's implicit sharing), so handing a
// series to a reader costs nothing.
class SampleRing {
 public:
  explicit SampleRing(qsizetype capacity);

  qsizetype capacity() const { return m_capacity; }
  qsizetype size() const { return m_items.size(); }
  bool isEmpty() const { return m_items.isEmpty(); }
  // The i-th sample in arrival order (0 is the oldest kept).
  const Sample& at(qsizetype i) const {
    const qsizetype slot = m_start + i;
    return m_items[slot < m_items.size() ? slot : slot - m_items.size()];
  }
  const Sample& first() const { return at(0); }
  const Sample& last() const { return at(size() - 1); }

  void append(const Sample& sample);
  QList<Sample> toList() const;

 private:
  QList<Sample> m_items;
  qsizetype m_start = 0;  // slot of the oldest sample once the ring is full
  qsizetype m_capacity;
};

}  // namespace velmora
