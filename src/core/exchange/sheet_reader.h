#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "core/exchange/csv.h"

namespace velmora {

// Reads the files every import starts from, xlsx workbooks or CSV text, and hands their rows of
// texts to a RowSink one at a time: neither kind of file is ever held as a list of all its cells,
// so an import holds only what it makes of the rows. A CSV file is read in chunks; a workbook is
// unpacked part by part within the workbook reader's bounds.
//
// Threading: both block; call them off the UI thread (ListImport does).
class SheetReader {
  Q_DECLARE_TR_FUNCTIONS(SheetReader)
 public:
  // Larger files are refused before they are read.
  static constexpr qint64 kMaxFileBytes = 128 << 20;

  // True when the lower-cased path ends with ".xlsx" or ".xls".
  static bool isWorkbookPath(const QString& path);

  // Hand the rows of the first sheet of a workbook (XlsxReader) or of UTF-8 CSV text (Csv) to the
  // sink, in order. Give an empty text when every row was handed on or the sink stopped, else why
  // the file could not be read (the sink may have had some rows by then: an import then keeps
  // none of them).
  static QString readBytes(const QByteArray& bytes, bool workbook, const RowSink& sink);
  static QString readFile(const QString& path, const RowSink& sink);

  // The cell without surrounding Unicode white space and byte order marks (U+FEFF), as the
  // importers compare cells.
  static QString trimCell(const QString& cell);
};

}  // namespace velmora
