/*
 * Stores cells end to end and finds each one from the end of the cell before it.
 */
#include "core/exchange/packed_rows.h"

namespace velmora {

void PackedRows::append(const QStringList& row) {
  for (const QString& cell : row) {
    m_text += cell;
    m_cellEnds.push_back(quint32(m_text.size()));
  }
  m_rowEnds.push_back(quint32(m_cellEnds.size()));
}

qsizetype PackedRows::cellCount(qsizetype row) const {
  if (row < 0 || row >= size()) return 0;
  return qsizetype(m_rowEnds[std::size_t(row)]) - firstCell(row);
}

QStringView PackedRows::cell(qsizetype row, qsizetype column) const {
  // cellCount() is 0 for a row outside the table, so this covers both indexes.
  if (column < 0 || column >= cellCount(row)) return {};
  const qsizetype at = firstCell(row) + column;
  // Rows {"ab", "c"} and {"def"} give cell ends 2, 3, 6; cell (1, 0) spans 3 to 6.
  const qsizetype begin = at == 0 ? 0 : m_cellEnds[std::size_t(at - 1)];
  return QStringView(m_text).mid(begin, qsizetype(m_cellEnds[std::size_t(at)]) - begin);
}

QStringList PackedRows::row(qsizetype row) const {
  QStringList cells;
  for (qsizetype c = 0; c < cellCount(row); ++c) cells.append(cell(row, c).toString());
  return cells;
}

}  // namespace velmora
