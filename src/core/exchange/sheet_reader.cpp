/*
 * Sends a file or a byte array to the workbook reader or the CSV reader, which pass rows straight
 * to the caller's sink. For files the ending of the path decides between them, for bytes the
 * caller's flag does. Errors come back as text and no state is kept between calls.
 */
#include "core/exchange/sheet_reader.h"

#include <QBuffer>
#include <QFile>

#include "core/exchange/xlsx_reader.h"

namespace velmora {

namespace {

CsvLimits csvLimits() {
  CsvLimits limits;
  // Gives the CSV reader the same cap as files have, so it also applies to bytes in memory, whose
  // size readBytes() does not check itself.
  limits.bytes = SheetReader::kMaxFileBytes;
  return limits;
}

}  // namespace

bool SheetReader::isWorkbookPath(const QString& path) {
  const QString lower = path.toLower();
  return lower.endsWith(QLatin1String(".xlsx")) || lower.endsWith(QLatin1String(".xls"));
}

QString SheetReader::readBytes(const QByteArray& bytes, bool workbook, const RowSink& sink) {
  if (workbook) return XlsxReader::read(bytes, sink);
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
  // The archive reader opens the file itself: it seeks to the directory at its end.
  file.close();
  return XlsxReader::read(path, sink);
}

QString SheetReader::trimCell(const QString& cell) {
  // isSpace() is false for U+FEFF, so it is tested separately.
  auto blank = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
  qsizetype begin = 0, end = cell.size();
  while (begin < end && blank(cell[begin])) ++begin;
  while (end > begin && blank(cell[end - 1])) --end;
  return cell.mid(begin, end - begin);
}

}  // namespace velmora
