/*
 * Writes small files into temporary folders and reads them back through the entry point that picks
 * CSV or workbook parsing by file name. Rows arrive through a sink and are gathered into one list,
 * so each case can compare them whole. The remaining tests cover cell trimming and a table that
 * keeps rows of different lengths and answers reads outside its bounds with empty values.
 */
#include "core/exchange/sheet_reader.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "core/exchange/packed_rows.h"
#include "core/exchange/xlsx_writer.h"
#include "support/sheet_rows.h"

using velmora::Rows;
using velmora::SheetReader;

namespace {

velmora::RowsResult rowsOf(const QString& path) {
  return velmora::testing::gatherRows(
      [&](const velmora::RowSink& sink) { return SheetReader::readFile(path, sink); });
}

// The file is flushed and closed when it goes out of scope, so the caller can read all of it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return file.fileName();
}

}  // namespace

TEST(SheetReader, ChoosesTheFormByTheLowerCasedExtension) {
  QTemporaryDir dir;
  const Rows rows{{"kind", "label"}, {"digitalIn", "Pumpe, Süd"}};
  const QByteArray workbook = velmora::XlsxWriter::write(rows);
  // "old.xls" holds the same xlsx bytes, so the name alone leads to the workbook reader.
  for (const char* name : {"upper.XLSX", "old.xls", "plain.xlsx"}) {
    const auto result = rowsOf(writeFile(dir, name, workbook));
    ASSERT_TRUE(result.ok()) << name << ": " << result.error.toStdString();
    EXPECT_EQ(result.rows, rows) << name;
  }
  // Any other name is CSV, so a workbook there is not valid UTF-8 text.
  EXPECT_FALSE(rowsOf(writeFile(dir, "table.txt", workbook)).ok());
}

TEST(SheetReader, ReadsCsvWithWindowsLineEndsLikeUnixOnes) {
  QTemporaryDir dir;
  // The inputs differ only in their line ends, one of which lies inside quotes.
  const auto windows = rowsOf(writeFile(dir, "w.csv", "a,\"b,\r\nc\"\r\nd,\r\n"));
  const auto unix = rowsOf(writeFile(dir, "u.csv", "a,\"b,\nc\"\nd,\n"));
  ASSERT_TRUE(windows.ok());
  EXPECT_EQ(windows.rows, (Rows{{"a", "b,\nc"}, {"d", ""}}));
  EXPECT_EQ(windows.rows, unix.rows);
}

TEST(SheetReader, FailsOnAMissingFile) {
  const auto result = rowsOf("/nonexistent/folder/list.csv");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.contains("/nonexistent/folder/list.csv"));
}

TEST(SheetReader, TrimsUnicodeBlanksAndByteOrderMarks) {
  EXPECT_EQ(SheetReader::trimCell(QString::fromUtf8("\xEF\xBB\xBF kind\t")), "kind");
  EXPECT_EQ(SheetReader::trimCell(QString::fromUtf8("\xC2\xA0 a b\xE2\x80\x83\n")), "a b");
  // The mark sits between two blanks, so trimming blanks once and then the mark would leave a
  // blank behind.
  EXPECT_EQ(SheetReader::trimCell(QString::fromUtf8(" \xEF\xBB\xBF ")), "");
}

TEST(PackedRows, KeepsEveryCellInItsPlace) {
  // Row lengths are 1, 0, 3, 4 and 1. A row without cells must stay distinct from a row with one
  // empty cell.
  const Rows rows{{"Kabelliste"}, {}, {"", "-1W1", ""}, {"Nr", "Kabelbezeichnung", "Typ", "Bemerkung"}, {""}};
  velmora::PackedRows table;
  for (const QStringList& row : rows) table.append(row);
  ASSERT_EQ(table.size(), rows.size());
  for (qsizetype r = 0; r < rows.size(); ++r) EXPECT_EQ(table.row(r), rows[r]) << r;
  EXPECT_EQ(table.cell(2, 1), QStringLiteral("-1W1"));
  EXPECT_EQ(table.cell(3, 3), QStringLiteral("Bemerkung"));
  // Row 2 ends at column 2. With rows packed end to end, an unchecked column 3 would give "Nr"
  // from the next row.
  EXPECT_TRUE(table.cell(2, 3).isEmpty());  // beyond the row's end
  EXPECT_TRUE(table.cell(1, 0).isEmpty());  // an empty row
  EXPECT_TRUE(table.row(5).isEmpty());      // beyond the table
  EXPECT_TRUE(table.row(-1).isEmpty());
}
