#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>

#include "core/exchange/rows_result.h"

class QIODevice;

namespace velmora {

// Hands the rows of a table to an importer one at a time, in file order. A reader keeps nothing of
// a row once it is handed on, so an import holds only what it makes of the rows. The sink gives
// false to stop the reading there (an import that has seen enough); the reader then ends without
// an error of its own.
using RowSink = std::function<bool(QStringList&& row)>;

// Bounds on a table read as a stream, each refused with a message of its own. They match the
// workbook reader's bounds: the file size of an import, the spreadsheet's own row and column
// bounds, and a bound on cells in all. A streamed table holds no cells, so its cell bound only
// stops runaway work; the memory an import takes is what it keeps.
struct CsvLimits {
  qint64 bytes = 128 << 20;   // UTF-8 bytes of the whole text
  qint64 rows = 1'048'576;    // rows, empty lines included
  qint64 rowCells = 16'384;   // cells of one row
  qint64 rowChars = 1 << 20;  // characters of one row
  qint64 cells = 16'777'216;  // cells in all
};

// The program's CSV form: fields separated by ",", rows by CR LF when written and by LF, CR LF or a
// lone CR when read, double quotes around a field that holds a comma, a double quote or a line
// break, a doubled double quote inside quotes for one quote. Every field stays text.
//
// Reading rules: a line end at the very end starts no further row; an empty line in between gives
// an empty row, so row positions match the lines of the file. An unterminated quoted field runs to
// the end of the text. A CR LF or lone CR inside quotes reads as LF.
class Csv {
  Q_DECLARE_TR_FUNCTIONS(Csv)
 public:
  // Rows separated by CR LF, no line end after the last row; quotes only where needed.
  static QString encode(const Rows& rows);

  // Decodes UTF-8 bytes (a leading byte order mark is dropped) and parses them; bytes that are
  // not valid UTF-8 fail.
  static RowsResult decode(const QByteArray& utf8);

  // Parses text, without bounds.
  static Rows parse(QStringView text);

  // Reads UTF-8 text from the device in chunks and hands each row to the sink as soon as it is
  // complete. Gives an empty text when the whole device was read or the sink stopped it, else why
  // it stopped (invalid UTF-8, a bound passed, a read error); rows handed on before then stay
  // handed on. Blocking.
  static QString read(QIODevice& device, const RowSink& sink, const CsvLimits& limits = {});
};

// The row-by-row parser behind Csv: text goes in piece by piece (a piece may end anywhere, even
// inside a quoted field or between CR and LF), complete rows come out through the sink.
class CsvParser {
 public:
  explicit CsvParser(RowSink sink, const CsvLimits& limits = {});

  // Both give false once a bound was passed (error() then says which) or the sink stopped.
  bool feed(QStringView text);
  // Ends the last row; call once after the last piece.
  bool finish();
  QString error() const { return m_error; }
  bool stopped() const { return m_stopped; }

 private:
  void take(QChar c);
  void endField();
  void endRow();
  bool fail(const QString& error);

  RowSink m_sink;
  CsvLimits m_limits;
  QString m_error;
  QStringList m_row;
  QString m_field;
  qint64 m_rows = 0;
  qint64 m_cells = 0;
  qint64 m_rowChars = 0;
  bool m_inQuotes = false;
  bool m_quoteInQuotes = false;  // a quote inside quotes: closes them unless another follows
  bool m_afterCr = false;        // an LF right after a CR belongs to it
  bool m_atFieldStart = true;
  bool m_wasQuoted = false;  // tells a quoted empty field from an empty line
  bool m_rowOpen = false;    // something was read since the last line end
  bool m_stopped = false;    // the sink wants no more rows
};

}  // namespace velmora
