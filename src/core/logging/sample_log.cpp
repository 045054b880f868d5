/*
 * Keeps the samples in flat arrays: m_times and m_starts have one entry per sample, and m_starts
 * tells where its cells begin in m_cells. append() adds at the back and, past the limit, moves
 * m_head forward, so readers must add m_head to a sample index. Statistics are worked out from the
 * remaining cells on each call.
 */
#include "core/logging/sample_log.h"

#include <algorithm>
#include <bit>

namespace velmora {

namespace {

// Dropped samples are cut from the arrays once this many have gathered (or as many as remain),
// so a full log pays one move of its arrays per thousand steps, not one per step.
constexpr qsizetype kCompactAfter = 1024;

}  // namespace

LogCell LogCell::make(quint32 column, const PlcValue& value) {
  // Stores the bit pattern, not a converted number, so value() gives back exactly the same double.
  if (const double* real = std::get_if<double>(&value)) return {column, true, std::bit_cast<qint64>(*real)};
  return {column, false, std::get<qint64>(value)};
}

PlcValue LogCell::value() const {
  return real ? PlcValue(std::bit_cast<double>(bits)) : PlcValue(bits);
}

double LogCell::number() const {
  return real ? std::bit_cast<double>(bits) : double(bits);
}

MicroDateTime SampleLog::time(qsizetype index) const {
  return MicroDateTime::fromMicrosSinceEpoch(m_times[size_t(m_head + index)]);
}

std::span<const LogCell> SampleLog::cells(qsizetype index) const {
  const size_t at = size_t(m_head + index);
  // A sample ends where the next one starts, the last one at the end of m_cells. With starts 0 and
  // 3 and five cells, the samples hold three and two cells. The index must lie in 0..size()-1.
  const size_t end = at + 1 < m_starts.size() ? m_starts[at + 1] : m_cells.size();
  return {m_cells.data() + m_starts[at], end - m_starts[at]};
}

void SampleLog::append(const MicroDateTime& time, const PlcValues& values) {
  if (values.isEmpty()) return;
  m_times.push_back(time.microsSinceEpoch());
  m_starts.push_back(quint32(m_cells.size()));
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    auto column = m_columns.constFind(it.key());
    // Columns are numbered 0, 1, 2 in order of first appearance and stay taken until clear(), even
    // when the tag's samples are dropped.
    if (column == m_columns.cend()) column = m_columns.insert(it.key(), m_columns.size());
    m_cells.push_back(LogCell::make(quint32(*column), it.value()));
  }
  if (size() > kMaxSamples) dropOldest();
}

void SampleLog::dropOldest() {
  ++m_head;
  if (m_head < std::min(kCompactAfter, size())) return;
  // Read before m_starts is cut. With starts 0, 2, 5 and m_head 1, firstCell is 2; the remaining
  // 2, 5 become 0, 3 to match the shortened m_cells.
  const quint32 firstCell = m_starts[size_t(m_head)];
  m_times.erase(m_times.begin(), m_times.begin() + m_head);
  m_starts.erase(m_starts.begin(), m_starts.begin() + m_head);
  m_cells.erase(m_cells.begin(), m_cells.begin() + firstCell);
  for (quint32& start : m_starts) start -= firstCell;
  m_head = 0;
}

void SampleLog::clear() {
  m_head = 0;
  m_times.clear();
  m_starts.clear();
  m_cells.clear();
  m_columns.clear();
}

QMap<QString, TagStats> SampleLog::stats(const QStringList& names) const {
  struct Sum {
    qint64 count = 0;
    double total = 0;
    const LogCell* min = nullptr;
    const LogCell* max = nullptr;
  };
  std::vector<Sum> sums(size_t(m_columns.size()));
  if (!isEmpty()) {
    // Begins at the first kept sample, because cells of dropped ones may still lie in front.
    for (auto cell = m_cells.cbegin() + m_starts[size_t(m_head)]; cell != m_cells.cend(); ++cell) {
      Sum& sum = sums[cell->column];
      const double number = cell->number();
      ++sum.count;
      sum.total += number;
      if (!sum.min || number < sum.min->number()) sum.min = &*cell;
      if (!sum.max || number > sum.max->number()) sum.max = &*cell;
    }
  }
  QMap<QString, TagStats> result;
  for (const QString& name : names) {
    const qsizetype column = columnOf(name);
    // A known column can have a count of 0 once its samples are dropped; skipping it avoids a
    // division by zero and null cell pointers.
    if (column < 0 || sums[size_t(column)].count == 0) continue;
    const Sum& sum = sums[size_t(column)];
    result.insert(name, {sum.total / double(sum.count), sum.max->value(), sum.min->value(), sum.count});
  }
  return result;
}

}  // namespace velmora
