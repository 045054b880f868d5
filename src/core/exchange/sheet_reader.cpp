#include "core/exchange/sheet_reader.h"

#include <QBuffer>
#include <QFile>
#include <QtConcurrentRun>

#include "core/exchange/csv.h"
#include "core/exchange/xlsx_reader.h"

namespace velmora {

namespace {

CsvLimits csvLimits() {
  CsvLimits limits;
  limits.bytes = SheetReader::kMaxFileBytes;
  return limits;
}

}  // namespace

bool SheetReader::isWorkbookPath(const QString& path) {
  const QString lower = path.toLower();
  return lower.endsWith(QLatin1String(".xlsx")) || lower.endsWith(QLatin1String(".xls"));
}

QString SheetReader::readBytes(const QByteArray& bytes, bool workbook, const RowSink& sink) {
  if (workbook) {
    RowsResult sheet = XlsxReader::read(bytes);
    if (!sheet.ok()) return sheet.error;
    for (QStringList& row : sheet.rows) sink(std::move(row));
    return {};
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return Csv::read(buffer, sink, csvLimits());
}

QString SheetReader::readFile(const QString& path, const RowSink& sink) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return tr("Cannot read %1: %2").arg(path, file.errorString());
  if (file.size() > kMaxFileBytes) return tr("The file %1 is too large to import.").arg(path);
  if (!isWorkbookPath(path)) return Csv::read(file, sink, csvLimits());
  // A special file may report no size; the bound still holds.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return tr("The file %1 is too large to import.").arg(path);
  if (file.error() != QFileDevice::NoError) return tr("Cannot read %1: %2").arg(path, file.errorString());
  return readBytes(bytes, true, sink);
}

namespace {

std::optional<QStringList> wholeRow(const QStringList& row, qsizetype) {
  return row;
}

}  // namespace

RowsResult SheetReader::readBytes(const QByteArray& bytes, bool workbook) {
  RowsResult result;
  result.error = readRecords(bytes, workbook, wholeRow, &result.rows);
  return result;
}

RowsResult SheetReader::readFile(const QString& path) {
  RowsResult result;
  result.error = readRecords(path, wholeRow, &result.rows);
  return result;
}

QFuture<RowsResult> SheetReader::readRows(const QString& path) {
  return QtConcurrent::run([path] { return readFile(path); });
}

QString SheetReader::trimCell(const QString& cell) {
  auto blank = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
  qsizetype begin = 0, end = cell.size();
  while (begin < end && blank(cell[begin])) ++begin;
  while (end > begin && blank(cell[end - 1])) --end;
  return cell.mid(begin, end - begin);
}

}  // namespace velmora
