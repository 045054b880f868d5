#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include "core/exchange/rows_result.h"

namespace velmora {

// Bounds that keep a damaged or hostile workbook from exhausting memory. Only the parts the
// reader needs are unpacked, each read in chunks and stopped at the bound.
struct XlsxLimits {
  qint64 entryBytes = 64 << 20;   // unpacked bytes of one part
  qint64 totalBytes = 128 << 20;  // unpacked bytes of all parts read
  qint64 entries = 4096;          // entries in the archive
  qint64 cells = 1'000'000;       // cells of the sheet (gaps filled) plus its rows and shared strings
  int depth = 64;                 // nesting of XML elements
};

// Reads the first sheet, in workbook order, of an xlsx workbook into rows of texts. Blocking: call
// it off the UI thread.
//
// The sheet is found through the package relationships, the workbook's sheet list and the
// workbook's relationships. Shared strings, inline strings, formula results, numbers, booleans
// ("true"/"false") and error values all become texts; numbers are written in their shortest
// exact form ("3", "0.1", "1e+20"). Gaps between cells become "", missing rows empty rows, so a
// text keeps its row and column position. Rows keep the length the sheet gives them. A
// workbook without a sheet gives no rows.
class XlsxReader {
  Q_DECLARE_TR_FUNCTIONS(XlsxReader)
 public:
  static RowsResult read(const QByteArray& bytes, const XlsxLimits& limits = XlsxLimits());
};

}  // namespace velmora
