/*
 * Fills a list up to its capacity, then overwrites the oldest sample in place and moves the start
 * on.
 */
#include "core/graphs/sample_ring.h"

#include <algorithm>

namespace velmora {

// At least 1, so that a full ring has an item to overwrite.
SampleRing::SampleRing(qsizetype capacity) : m_capacity(std::max<qsizetype>(1, capacity)) {}

void SampleRing::append(const Sample& sample) {
  if (m_items.size() < m_capacity) {
    m_items.append(sample);
    return;
  }
  m_items[m_start] = sample;
  m_start = m_start + 1 == m_capacity ? 0 : m_start + 1;
}

QList<Sample> SampleRing::toList() const {
  QList<Sample> list;
  list.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) list.append(at(i));
  return list;
}

}  // namespace velmora
