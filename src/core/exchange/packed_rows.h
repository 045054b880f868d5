#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace velmora {

// A table of texts packed into one text and two lists of positions: a cell costs its characters
// and four bytes, not a string of its own, so a big table read from a file takes little more than
// the file. Filled row by row, then read.
class PackedRows {
 public:
  void append(const QStringList& row);

  qsizetype size() const { return qsizetype(m_rowEnds.size()); }
  bool isEmpty() const { return m_rowEnds.empty(); }
  qsizetype cellCount(qsizetype row) const;
  // The text of the cell; empty outside the table and beyond the row's end.
  QStringView cell(qsizetype row, qsizetype column) const;
  // The cells of a row; empty outside the table.
  QStringList row(qsizetype row) const;

 private:
  qsizetype firstCell(qsizetype row) const { return row == 0 ? 0 : m_rowEnds[std::size_t(row - 1)]; }

  QString m_text;
  std::vector<quint32> m_cellEnds;  // where each cell ends in m_text
  std::vector<quint32> m_rowEnds;   // where each row's cells end in m_cellEnds
};

}  // namespace velmora
