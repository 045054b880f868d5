#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include "core/exchange/csv.h"

namespace velmora {

// Bounds that keep a damaged or hostile workbook from exhausting memory or running without end.
// Parts are unpacked in chunks and parsed as they come; what stays in memory is the shared strings
// (kept once, packed) and the row being read.
struct XlsxLimits {
  qint64 entryBytes = 256 << 20;   // unpacked bytes of one part
  qint64 totalBytes = 512 << 20;   // unpacked bytes of all parts read
  qint64 entries = 4096;           // entries in the archive
  qint64 cells = 16'777'216;       // cells of the sheet (gaps filled) plus its rows: bounds the work
  qint64 sharedBytes = 48 << 20;   // the shared strings kept: two bytes a character, four a string
  qint64 rowChars = 1 << 20;       // characters of one row
  qint64 tokenBytes = 4 << 20;     // unpacked bytes read without a complete element or text
  int depth = 64;                  // nesting of XML elements
};

// Reads the first sheet, in workbook order, of an xlsx workbook and hands its rows of texts to a
// sink one at a time. Blocking: call it off the UI thread.
//
// The sheet is found through the package relationships, the workbook's sheet list and the
// workbook's relationships. Shared strings, inline strings, formula results, numbers, booleans
// ("true"/"false") and error values all become texts; numbers are written in their shortest
// exact form ("3", "0.1", "1e+20"). Gaps between cells become "", missing rows empty rows, so a
// text keeps its row and column position. Rows keep the length the sheet gives them. A
// workbook without a sheet gives no rows.
//
// Each gives an empty text when every row was handed on or the sink stopped the reading, else why
// the workbook cannot be read (rows handed on before then stay handed on).
class XlsxReader {
  Q_DECLARE_TR_FUNCTIONS(XlsxReader)
 public:
  static QString read(const QString& path, const RowSink& sink, const XlsxLimits& limits = {});
  static QString read(const QByteArray& bytes, const RowSink& sink, const XlsxLimits& limits = {});
};

}  // namespace velmora
