#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QString>

#include <optional>

#include "core/exchange/csv.h"
#include "core/exchange/rows_result.h"

namespace velmora {

// Reads the files every import starts from, xlsx workbooks or CSV text, into rows of texts.
// Importers take the rows one at a time through a RowSink: a CSV file is then read as a stream and
// never held whole, so an import holds only the records it makes. A workbook is unpacked within
// the workbook reader's bounds and its rows handed on the same way.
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

  // Hand the rows of the first sheet of a workbook (XlsxReader) or of UTF-8 CSV text (Csv) to the
  // sink, in order. Give an empty text when every row was handed on, else why the file could not
  // be read (the sink may have had some rows by then: an import then keeps none of them).
  static QString readBytes(const QByteArray& bytes, bool workbook, const RowSink& sink);
  static QString readFile(const QString& path, const RowSink& sink);
  // Reads the rows into records one row at a time: make(row, index) gives the record of a row
  // (index from 0 in file order) or none to skip it. Nothing is kept when the file cannot be read.
  template <typename T, typename Make>
  static QString readRecords(const QString& path, Make make, QList<T>* records) {
    return collect(records, make, [&](const RowSink& sink) { return readFile(path, sink); });
  }
  template <typename T, typename Make>
  static QString readRecords(const QByteArray& bytes, bool workbook, Make make, QList<T>* records) {
    return collect(records, make, [&](const RowSink& sink) { return readBytes(bytes, workbook, sink); });
  }
  // The same, gathered into rows (for small tables).
  static RowsResult readBytes(const QByteArray& bytes, bool workbook);
  static RowsResult readFile(const QString& path);
  static QFuture<RowsResult> readRows(const QString& path);

  // The cell without surrounding Unicode white space and byte order marks (U+FEFF), as the
  // importers compare cells.
  static QString trimCell(const QString& cell);

 private:
  template <typename T, typename Make, typename Read>
  static QString collect(QList<T>* records, Make& make, const Read& read) {
    qsizetype index = 0;
    const QString error = read([&](QStringList&& row) {
      if (std::optional<T> record = make(row, index++)) records->append(std::move(*record));
    });
    if (!error.isEmpty()) records->clear();
    return error;
  }
};

}  // namespace velmora
