#include "core/logging/log_csv.h"

#include "core/logging/sample_log.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace velmora {

namespace {

void appendReal(QByteArray& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // The shortest digits that read back exactly, placed like JavaScript's number text: plain from
  // 1e-6 up to below 1e21, otherwise with an exponent; a whole number keeps ".0".
  char buffer[40];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  const char* p = buffer;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  char digits[24];
  int count = 0;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  // The exponent: "e", a sign, then digits (the buffer has no terminating zero).
  int exponent = 0;
  std::from_chars(p + 2, end, exponent);
  if (p[1] == '-') exponent = -exponent;
  const int point = exponent + 1;  // digits before the decimal point
  const auto putDigits = [&](int from, int to) { out.append(digits + from, to - from); };
  if (count <= point && point <= 21) {
    putDigits(0, count);
    out.append(point - count, '0');
    out += ".0";
  } else if (0 < point && point <= 21) {
    putDigits(0, point);
    out += '.';
    putDigits(point, count);
  } else if (-6 < point && point <= 0) {
    out += "0.";
    out.append(-point, '0');
    putDigits(0, count);
  } else {
    putDigits(0, 1);
    if (count > 1) {
      out += '.';
      putDigits(1, count);
    }
    out += point - 1 < 0 ? "e-" : "e+";
    out += QByteArray::number(std::abs(point - 1));
  }
}

void appendNumber(QByteArray& out, const LogCell& cell) {
  if (cell.real)
    appendReal(out, cell.number());
  else
    out += QByteArray::number(cell.bits);
}

qint64 floorDiv(qint64 a, qint64 b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

void appendDigits(QByteArray& out, qint64 value, int width) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = char('0' + value % 10);
    value /= 10;
  } while (value > 0);
  out.append(qMax(0, width - count), '0');
  while (count > 0) out += digits[--count];
}

// Sample times as local ISO texts, the same as MicroDateTime::toIsoText gives. Looking up the
// zone's offset costs more than the rest of a line, so it is looked up once per quarter hour of UTC
// time (clock changes fall on quarter hours) and the fields are worked out from it.
class LocalTimeWriter {
 public:
  void append(QByteArray& out, qint64 micros) {
    constexpr qint64 kQuarterMs = 15 * 60 * 1000;
    constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
    constexpr qint64 kEpochJulianDay = 2440588;
    const qint64 ms = floorDiv(micros, 1000);
    if (const qint64 quarter = floorDiv(ms, kQuarterMs); quarter != m_quarter) {
      m_quarter = quarter;
      m_offsetMs =
          1000 * qint64(QDateTime::fromMSecsSinceEpoch(quarter * kQuarterMs, Qt::LocalTime).offsetFromUtc());
    }
    const qint64 local = ms + m_offsetMs;
    const qint64 day = floorDiv(local, kDayMs);
    const qint64 inDay = local - day * kDayMs;
    int year = 0, month = 0, dayOfMonth = 0;
    QDate::fromJulianDay(kEpochJulianDay + day).getDate(&year, &month, &dayOfMonth);
    appendDigits(out, year, 4);
    out += '-';
    appendDigits(out, month, 2);
    out += '-';
    appendDigits(out, dayOfMonth, 2);
    out += 'T';
    appendDigits(out, inDay / 3600000, 2);
    out += ':';
    appendDigits(out, inDay / 60000 % 60, 2);
    out += ':';
    appendDigits(out, inDay / 1000 % 60, 2);
    out += '.';
    appendDigits(out, inDay % 1000, 3);
    if (const qint64 belowMs = micros - ms * 1000; belowMs != 0) appendDigits(out, belowMs, 3);
  }

 private:
  qint64 m_quarter = std::numeric_limits<qint64>::min();
  qint64 m_offsetMs = 0;
};

void appendField(QByteArray& out, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  if (!utf8.contains(';') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r')) {
    out += utf8;
    return;
  }
  out += '"';
  out += QByteArray(utf8).replace('"', "\"\"");
  out += '"';
}

// A caption followed by the tag names.
void appendNamesLine(QByteArray& out, const char* caption, const QStringList& tags) {
  out += caption;
  for (const QString& tag : tags) {
    out += ';';
    appendField(out, tag);
  }
  out += '\n';
}

// A statistics line: its caption, then one field per tag.
template <typename Field>
void appendStatsLine(QByteArray& out, const char* caption, const QStringList& tags,
                     const QMap<QString, TagStats>& stats, Field field) {
  out += caption;
  for (const QString& tag : tags) {
    out += ';';
    const auto it = stats.constFind(tag);
    field(it == stats.cend() ? nullptr : &*it);
  }
  out += '\n';
}

}  // namespace

QByteArray LogCsv::encode(const QStringList& tags, const SampleLog& log) {
  QByteArray out;
  out.reserve(log.size() * (24 + 10 * tags.size()) + 256);
  appendNamesLine(out, "Zeit", tags);

  // Where each column of the log goes in a line; -1 for tags no longer listed.
  std::vector<int> position(size_t(log.columnCount()), -1);
  for (int i = 0; i < tags.size(); ++i)
    if (const qsizetype column = log.columnOf(tags[i]); column >= 0) position[size_t(column)] = i;
  std::vector<const LogCell*> line(size_t(tags.size()));
  LocalTimeWriter times;
  for (qsizetype s = 0; s < log.size(); ++s) {
    std::fill(line.begin(), line.end(), nullptr);
    for (const LogCell& cell : log.cells(s))
      if (const int at = position[cell.column]; at >= 0) line[size_t(at)] = &cell;
    times.append(out, log.time(s).microsSinceEpoch());
    for (const LogCell* cell : line) {
      out += ';';
      if (cell) appendNumber(out, *cell);
    }
    out += '\n';
  }

  out += '\n';
  const QMap<QString, TagStats> stats = log.stats(tags);
  appendNamesLine(out, "Statistik", tags);
  const auto number = [&](const PlcValue& value) { appendNumber(out, LogCell::make(0, value)); };
  appendStatsLine(out, "Min", tags, stats, [&](const TagStats* s) {
    if (s) number(s->min);
  });
  appendStatsLine(out, "Max", tags, stats, [&](const TagStats* s) {
    if (s) number(s->max);
  });
  appendStatsLine(out, "Mittel", tags, stats, [&](const TagStats* s) {
    if (s) out += QByteArray::number(s->mean, 'f', 3);
  });
  appendStatsLine(out, "n", tags, stats,
                  [&](const TagStats* s) { out += QByteArray::number(s ? s->count : 0); });
  return out;
}

QString LogCsv::numberText(const PlcValue& value) {
  QByteArray out;
  appendNumber(out, LogCell::make(0, value));
  return QString::fromLatin1(out);
}

}  // namespace velmora
