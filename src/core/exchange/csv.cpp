#include "core/exchange/csv.h"

#include <QStringDecoder>

namespace velmora {

namespace {

bool needsQuotes(const QString& field) {
  for (QChar c : field) {
    if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') return true;
  }
  return false;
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
  if (decoder.hasError()) return RowsResult::failure(tr("The file is not valid UTF-8 text."));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return {parse(text), {}};
}

Rows Csv::parse(QStringView input) {
  QString text = input.toString();
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');

  Rows rows;
  QStringList row;
  QString field;
  bool inQuotes = false;
  bool atFieldStart = true;
  bool wasQuoted = false;  // tells a quoted empty field from an empty line
  bool rowOpen = false;    // something was read since the last line end
  auto endField = [&] {
    row.append(field);
    field.clear();
    atFieldStart = true;
  };
  auto endRow = [&] {
    if (row.isEmpty() && field.isEmpty() && !wasQuoted) {
      rows.append(QStringList());
    } else {
      endField();
      rows.append(row);
    }
    row.clear();
    field.clear();
    atFieldStart = true;
    wasQuoted = false;
    rowOpen = false;
  };

  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\n' || inQuotes) rowOpen = true;
    if (inQuotes) {
      if (c != u'"') {
        field += c;
      } else if (i + 1 < n && text[i + 1] == u'"') {
        field += c;
        ++i;
      } else {
        inQuotes = false;
      }
    } else if (c == u',') {
      endField();
    } else if (c == u'\n') {
      endRow();
    } else if (c == u'"' && atFieldStart) {
      inQuotes = true;
      wasQuoted = true;
      atFieldStart = false;
    } else {
      field += c;
      atFieldStart = false;
    }
  }
  if (rowOpen) endRow();
  return rows;
}

}  // namespace velmora
