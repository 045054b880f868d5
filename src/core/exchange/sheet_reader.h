#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QString>

#include "core/exchange/rows_result.h"

namespace velmora {

// Reads the files every import starts from, xlsx workbooks or CSV text, into rows of texts.
//
// Threading: readRows() does the reading on Qt's global thread pool and returns at once; continue
// with future.then(context, ...) on the UI thread. readFile() and readBytes() block and are for
// code that already runs off the UI thread.
class SheetReader {
  Q_DECLARE_TR_FUNCTIONS(SheetReader)
 public:
  // Larger files are refused before they are read.
  static constexpr qint64 kMaxFileBytes = 128 << 20;

  // True when the lower-cased path ends with ".xlsx" or ".xls".
  static bool isWorkbookPath(const QString& path);

  // The first sheet of a workbook (XlsxReader) or the rows of UTF-8 CSV text (Csv).
  static RowsResult readBytes(const QByteArray& bytes, bool workbook);
  static RowsResult readFile(const QString& path);
  static QFuture<RowsResult> readRows(const QString& path);

  // The cell without surrounding Unicode white space and byte order marks (U+FEFF), as the
  // importers compare cells.
  static QString trimCell(const QString& cell);
};

}  // namespace velmora
