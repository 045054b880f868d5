#include "core/exchange/sheet_reader.h"

#include <QFile>
#include <QtConcurrentRun>

#include "core/exchange/csv.h"
#include "core/exchange/xlsx_reader.h"

namespace velmora {

bool SheetReader::isWorkbookPath(const QString& path) {
  const QString lower = path.toLower();
  return lower.endsWith(QLatin1String(".xlsx")) || lower.endsWith(QLatin1String(".xls"));
}

RowsResult SheetReader::readBytes(const QByteArray& bytes, bool workbook) {
  return workbook ? XlsxReader::read(bytes) : Csv::decode(bytes);
}

RowsResult SheetReader::readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return RowsResult::failure(tr("Cannot read %1: %2").arg(path, file.errorString()));
  if (file.size() > kMaxFileBytes)
    return RowsResult::failure(tr("The file %1 is too large to import.").arg(path));
  // A special file may report no size; the bound still holds.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes)
    return RowsResult::failure(tr("The file %1 is too large to import.").arg(path));
  if (file.error() != QFileDevice::NoError)
    return RowsResult::failure(tr("Cannot read %1: %2").arg(path, file.errorString()));
  return readBytes(bytes, isWorkbookPath(path));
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
