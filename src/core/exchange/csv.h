#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "core/exchange/rows_result.h"

namespace velmora {

// The program's CSV form: fields separated by ",", rows by CR LF when written and by LF (after
// turning every CR LF and lone CR into LF) when read, double quotes around a field that holds a
// comma, a double quote or a line break, a doubled double quote inside quotes for one quote.
// Every field stays text.
class Csv {
  Q_DECLARE_TR_FUNCTIONS(Csv)
 public:
  // Rows separated by CR LF, no line end after the last row; quotes only where needed.
  static QString encode(const Rows& rows);

  // Decodes UTF-8 bytes (a leading byte order mark is dropped) and parses them; bytes that are
  // not valid UTF-8 fail.
  static RowsResult decode(const QByteArray& utf8);

  // Parses text. A line end at the very end starts no further row; an empty line in between
  // gives an empty row, so row positions match the lines of the file. An unterminated quoted
  // field runs to the end of the text.
  static Rows parse(QStringView text);
};

}  // namespace velmora
