#include "core/exchange/sheet_reader.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "core/exchange/xlsx_writer.h"

using velmora::Rows;
using velmora::SheetReader;

namespace {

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
  for (const char* name : {"upper.XLSX", "old.xls", "plain.xlsx"}) {
    const auto result = SheetReader::readRows(writeFile(dir, name, workbook)).result();
    ASSERT_TRUE(result.ok()) << name << ": " << result.error.toStdString();
    EXPECT_EQ(result.rows, rows) << name;
  }
  // Any other name is CSV, so a workbook there is not valid UTF-8 text.
  EXPECT_FALSE(SheetReader::readFile(writeFile(dir, "table.txt", workbook)).ok());
}

TEST(SheetReader, ReadsCsvWithWindowsLineEndsLikeUnixOnes) {
  QTemporaryDir dir;
  const auto windows = SheetReader::readFile(writeFile(dir, "w.csv", "a,\"b,\r\nc\"\r\nd,\r\n"));
  const auto unix = SheetReader::readFile(writeFile(dir, "u.csv", "a,\"b,\nc\"\nd,\n"));
  ASSERT_TRUE(windows.ok());
  EXPECT_EQ(windows.rows, (Rows{{"a", "b,\nc"}, {"d", ""}}));
  EXPECT_EQ(windows.rows, unix.rows);
}

TEST(SheetReader, FailsOnAMissingFile) {
  const auto result = SheetReader::readRows("/nonexistent/folder/list.csv").result();
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.contains("/nonexistent/folder/list.csv"));
}

TEST(SheetReader, TrimsUnicodeBlanksAndByteOrderMarks) {
  EXPECT_EQ(SheetReader::trimCell(QString::fromUtf8("\xEF\xBB\xBF kind\t")), "kind");
  EXPECT_EQ(SheetReader::trimCell(QString::fromUtf8("\xC2\xA0 a b\xE2\x80\x83\n")), "a b");
  EXPECT_EQ(SheetReader::trimCell(QString::fromUtf8(" \xEF\xBB\xBF ")), "");
}
