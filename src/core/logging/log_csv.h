#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/plc/plc_value.h"

namespace velmora {

class SampleLog;

// The background log as a CSV text: fields separated by ";", each line ended by LF, UTF-8.
// The header "Zeit" and the tag names; one line per sample with its local time (ISO 8601 with
// milliseconds, microseconds added when not zero) and each tag's value, empty where the sample has
// none; an empty line; then the statistics block "Statistik", "Min", "Max", "Mittel" (3 decimals)
// and "n" with one column per tag, empty (count 0) for a tag without values. A field holding ";",
// a double quote or a line break is quoted.
class LogCsv {
 public:
  static QByteArray encode(const QStringList& tags, const SampleLog& log);

  // The shortest text that reads back as the same number: integers as 42, reals always with a
  // fraction or exponent (42.0, 21.5, 1e-7, 1.5e+21), and NaN, Infinity, -Infinity.
  static QString numberText(const PlcValue& value);
};

}  // namespace velmora
