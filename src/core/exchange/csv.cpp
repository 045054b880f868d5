/*
 * Writes rows as CSV text and reads them back through one character-by-character parser. parse()
 * collects the rows in a list without bounds, while read() decodes a device in chunks and passes
 * each row to the caller's sink. CsvParser keeps its whole state between calls to feed(), so a
 * chunk may end anywhere; finish() must follow the last piece to hand over a row that has no line
 * end. The first error or a refusal by the sink ends the parsing.
 */
#include "core/exchange/csv.h"

#include <QIODevice>
#include <QStringDecoder>

#include <limits>

namespace velmora {

namespace {

bool needsQuotes(const QString& field) {
  for (QChar c : field) {
    if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') return true;
  }
  return false;
}

// True when the bytes end inside a UTF-8 sequence: the decoder keeps such a tail for the next
// chunk, so at the end of the text it must count as invalid.
bool endsInsideSequence(const QByteArray& bytes) {
  // Looks back to the last lead byte and compares its sequence length with the bytes present: for
  // a tail of E2 82, E2 is found at 2 but announces 3, so the text is cut off.
  for (qsizetype back = 1; back <= 4 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back;
  }
  return false;
}

QString invalidUtf8() {
  return Csv::tr("The file is not valid UTF-8 text.");
}

}  // namespace

QString Csv::encode(const Rows& rows) {
  QString out;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    if (r > 0) out += QLatin1String("\r\n");
    const QStringList& row = rows[r];
    for (qsizetype f = 0; f < row.size(); ++f) {
      if (f > 0) out += u',';
      const QString& field = row[f];
      if (needsQuotes(field)) {
        out += u'"';
        out += QString(field).replace(u'"', QLatin1String("\"\""));
        out += u'"';
      } else {
        out += field;
      }
    }
  }
  return out;
}

RowsResult Csv::decode(const QByteArray& utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder(utf8);
  if (decoder.hasError() || endsInsideSequence(utf8)) return RowsResult::failure(invalidUtf8());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return {parse(text), {}};
}

Rows Csv::parse(QStringView text) {
  Rows rows;
  constexpr qint64 kUnbounded = std::numeric_limits<qint64>::max();
  CsvParser parser(
      [&rows](QStringList&& row) {
        rows.append(std::move(row));
        return true;
      },
                   CsvLimits{kUnbounded, kUnbounded, kUnbounded, kUnbounded, kUnbounded});
  parser.feed(text);
  parser.finish();
  return rows;
}

QString Csv::read(QIODevice& device, const RowSink& sink, const CsvLimits& limits) {
  constexpr qint64 kChunk = 1 << 20;
  QStringDecoder decoder(QStringDecoder::Utf8);
  CsvParser parser(sink, limits);
  QByteArray chunk(kChunk, Qt::Uninitialized);
  QByteArray tail;  // the last bytes read, to tell a cut-off sequence at the end
  qint64 total = 0;
  bool started = false;
  for (;;) {
    const qint64 got = device.read(chunk.data(), kChunk);
    if (got < 0) return tr("The file cannot be read: %1").arg(device.errorString());
    if (got == 0) break;
    total += got;
    // Checked before decoding, so a chunk that passes the bound yields no rows; the shift by 20
    // turns bytes into the MB of the message.
    if (total > limits.bytes) return tr("The file is larger than %1 MB.").arg(limits.bytes >> 20);
    const QByteArrayView bytes(chunk.constData(), got);
    tail = bytes.last(qMin<qsizetype>(4, got)).toByteArray();
    const QString text = decoder(bytes);
    if (decoder.hasError()) return invalidUtf8();
    QStringView view(text);
    // A short first read may decode to no text yet, so the mark is looked for in the first text
    // that is not empty. Later U+FEFF characters stay data.
    if (!started && !view.isEmpty()) {
      started = true;
      if (view.startsWith(QChar(0xFEFF))) view = view.mid(1);
    }
    // When the sink stopped the parser, error() is empty, which callers read as success.
    if (!parser.feed(view)) return parser.error();
  }
  if (parser.stopped()) return {};
  if (endsInsideSequence(tail)) return invalidUtf8();
  return parser.finish() ? QString() : parser.error();
}

CsvParser::CsvParser(RowSink sink, const CsvLimits& limits) : m_sink(std::move(sink)), m_limits(limits) {}

bool CsvParser::feed(QStringView text) {
  for (const QChar c : text) {
    // fail() only records the error and take() still completes its character, so the stop happens
    // here, before the next one.
    if (!m_error.isEmpty() || m_stopped) return false;
    take(c);
  }
  return m_error.isEmpty() && !m_stopped;
}

bool CsvParser::finish() {
  if (!m_error.isEmpty() || m_stopped) return false;
  m_quoteInQuotes = false;  // a quote at the very end closes its field
  // "a,b" without a line end leaves the row open and it is handed on here; after "a,b\n" the row
  // is already closed and no empty one follows.
  if (m_rowOpen) endRow();
  return m_error.isEmpty();
}

bool CsvParser::fail(const QString& error) {
  // The first error wins, so a character that passes several bounds reports just one.
  if (m_error.isEmpty()) m_error = error;
  return false;
}

void CsvParser::take(QChar c) {
  // The CR has already acted as the line end, so its LF is dropped, even when it arrives in the
  // next piece.
  if (m_afterCr) {
    m_afterCr = false;
    if (c == u'\n') return;
  }
  if (c == u'\r') {
    m_afterCr = true;
    c = u'\n';
  }
  // A quote inside quotes can only be judged by the character after it. In "a""b" the second inner
  // quote adds one quote to the field, giving a"b, while a comma there would close the quotes and
  // then end the field.
  if (m_quoteInQuotes) {
    m_quoteInQuotes = false;
    if (c == u'"') {
      m_field += c;  // a doubled quote is one quote
      return;
    }
    m_inQuotes = false;  // the quote closed the field's quotes; c is read as outside them
  }
  // Commas, quotes and quoted line breaks count towards the row's length; the line end that closes
  // the row does not.
  if (c != u'\n' || m_inQuotes) {
    m_rowOpen = true;
    if (++m_rowChars > m_limits.rowChars)
      fail(Csv::tr("Row %1 is longer than %2 characters.").arg(m_rows + 1).arg(m_limits.rowChars));
  }
  if (m_inQuotes) {
    if (c == u'"')
      m_quoteInQuotes = true;
    else
      m_field += c;
  } else if (c == u',') {
    endField();
  } else if (c == u'\n') {
    endRow();
  } else if (c == u'"' && m_atFieldStart) {
    m_inQuotes = true;
    m_wasQuoted = true;
    m_atFieldStart = false;
  } else {
    m_field += c;
    m_atFieldStart = false;
  }
}

void CsvParser::endField() {
  m_row.append(std::move(m_field));
  // A moved-from string has no promised content, so the next field starts from a fresh one.
  m_field = QString();
  m_atFieldStart = true;
  if (m_row.size() > m_limits.rowCells)
    fail(Csv::tr("Row %1 has more than %2 cells.").arg(m_rows + 1).arg(m_limits.rowCells));
  if (++m_cells > m_limits.cells) fail(Csv::tr("The file has more than %1 cells.").arg(m_limits.cells));
}

void CsvParser::endRow() {
  // The last field has no comma to end it. "a," still gives two cells because the row already
  // holds one, a line of just "" gives one empty cell, and an empty line gives a row without
  // cells.
  if (!m_row.isEmpty() || !m_field.isEmpty() || m_wasQuoted) endField();
  if (++m_rows > m_limits.rows) fail(Csv::tr("The file has more than %1 rows.").arg(m_limits.rows));
  // A row that passed a bound is never handed to the sink; this test has to follow endField() and
  // the row count, which may both fail.
  if (m_error.isEmpty() && !m_sink(std::move(m_row))) m_stopped = true;
  m_row = QStringList();
  m_field = QString();
  m_atFieldStart = true;
  m_wasQuoted = false;
  m_rowOpen = false;
  m_rowChars = 0;
}

}  // namespace velmora
