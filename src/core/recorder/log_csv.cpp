/*
 * Writes a sample log as semicolon-separated text: a line of tag names, one line per sample, an
 * empty line and a block of statistics whose columns follow the same tag order. encode() builds
 * the whole text in one byte array, to which the append helpers add their piece in turn.
 * numberText() uses the same number formatting, so a value it prints matches the one in the file.
 */
#include "core/recorder/log_csv.h"

#include "core/recorder/sample_log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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
  // Without a precision to_chars writes the shortest exact digits, for example "-1.2345e+03" for
  // -1234.5. The longest such text has 24 characters, so the buffer suffices.
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const char* p = buffer;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  char digits[24];
  int count = 0;
  // Collects the digits without the point: "12345" for 1234.5. `p` stops at the "e", on which the
  // exponent step relies.
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  // The exponent: "e", a sign, then digits (the buffer has no terminating zero).
  int exponent = 0;
  // from_chars does not accept a plus sign, so reading starts behind the sign and a minus is
  // applied afterwards.
  std::from_chars(p + 2, end, exponent);
  if (p[1] == '-') exponent = -exponent;
  const int point = exponent + 1;  // digits before the decimal point
  const auto appendDigits = [&](int from, int to) { out.append(digits + from, to - from); };
  if (count <= point && point <= 21) {
    // 1500 has the digits "15" and point 4, so two zeros are added: "1500.0". Zero has one digit
    // and point 1, giving "0.0".
    appendDigits(0, count);
    out.append(point - count, '0');
    out += ".0";
  } else if (0 < point && point <= 21) {
    // 1234.5 has five digits and point 4, so the decimal point falls inside them.
    appendDigits(0, point);
    out += '.';
    appendDigits(point, count);
  } else if (-6 < point && point <= 0) {
    // 0.0015 has the digits "15" and point -2, which puts two zeros after "0.".
    out += "0.";
    out.append(-point, '0');
    appendDigits(0, count);
  } else {
    // 1e-7 has point -6 and comes out as "1e-7"; 2.5e22 has point 23 and comes out as "2.5e+22".
    // The point is left out after a single digit.
    appendDigits(0, 1);
    if (count > 1) {
      out += '.';
      appendDigits(1, count);
    }
    out += point - 1 < 0 ? "e-" : "e+";
    out += QByteArray::number(std::abs(point - 1));
  }
}

// A whole number in a real cell keeps its ".0" while an integer cell has none, so the two kinds
// stay distinguishable in the text.
void appendNumber(QByteArray& out, const LogCell& cell) {
  if (cell.real)
    appendReal(out, cell.number());
  else
    out += QByteArray::number(cell.bits);
}

void appendField(QByteArray& out, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // Quotes are added only where a character would break the line into wrong fields: a"b is written
  // as "a""b".
  if (!utf8.contains(';') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r')) {
    out += utf8;
    return;
  }
  out += '"';
  // replace() changes the array it is called on, hence the copy of the constant `utf8`.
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
    // A tag without statistics passes a null pointer, so its separator is still written and later
    // columns stay aligned. Each `field` must handle null.
    field(it == stats.cend() ? nullptr : &*it);
  }
  out += '\n';
}

}  // namespace

QByteArray LogCsv::encode(const QStringList& tags, const SampleLog& log) {
  QByteArray out;
  // A rough estimate to avoid repeated growth; a longer text still fits, as the array grows on
  // demand.
  out.reserve(log.size() * (24 + 10 * tags.size()) + 256);
  appendNamesLine(out, "Zeit", tags);

  // Where each column of the log goes in a line; -1 for tags no longer listed.
  std::vector<int> position(size_t(log.columnCount()), -1);
  for (int i = 0; i < tags.size(); ++i)
    if (const qsizetype column = log.columnOf(tags[i]); column >= 0) position[size_t(column)] = i;
  std::vector<const LogCell*> line(size_t(tags.size()));
  for (qsizetype s = 0; s < log.size(); ++s) {
    // The vector is reused for every sample. Without clearing it, a tag missing from this sample
    // would show the value of an earlier one.
    std::fill(line.begin(), line.end(), nullptr);
    for (const LogCell& cell : log.cells(s))
      if (const int at = position[cell.column]; at >= 0) line[size_t(at)] = &cell;
    out += log.time(s).toIsoText().toLatin1();
    for (const LogCell* cell : line) {
      out += ';';
      // A tag without a value in this sample leaves its field empty, which differs from a recorded
      // 0.
      if (cell) appendNumber(out, *cell);
    }
    out += '\n';
  }

  out += '\n';
  const QMap<QString, TagStats> stats = log.stats(tags);
  appendNamesLine(out, "Statistik", tags);
  // The column number 0 is a filler; appendNumber looks only at the value and its kind.
  const auto number = [&](const PlcValue& value) { appendNumber(out, LogCell::make(0, value)); };
  appendStatsLine(out, "Min", tags, stats, [&](const TagStats* s) {
    if (s) number(s->min);
  });
  appendStatsLine(out, "Max", tags, stats, [&](const TagStats* s) {
    if (s) number(s->max);
  });
  appendStatsLine(out, "Mittel", tags, stats, [&](const TagStats* s) {
    // The mean has a fixed three decimals, so 2.5 is written as "2.500".
    if (s) out += QByteArray::number(s->mean, 'f', 3);
  });
  // Unlike the other lines, a tag without statistics gets 0 here and not an empty field.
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
