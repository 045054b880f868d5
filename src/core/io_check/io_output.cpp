/*
 * Decides how an output may be written from the list and prepares the target, the value and the
 * audit text of such a write.
 */
#include "core/io_check/io_output.h"

#include "core/audit/audit_entries.h"
#include "core/model/number_text.h"

namespace velmora::io_check {

bool isOutput(IoKind kind) {
  return kind == IoKind::digitalOut || kind == IoKind::analogOut;
}

// The kind is checked first, so an input gives none even while disconnected. A technician without
// the point's release gets locked on an output, connected or not.
WriteCell writeCell(const IoPoint& point, bool connected, bool programmer) {
  if (!isOutput(point.kind)) return WriteCell::none;
  if (!connected || (!programmer && !point.techWrite)) return WriteCell::locked;
  return point.kind == IoKind::digitalOut ? WriteCell::toggle : WriteCell::field;
}

// The same tag and type pair as readRef builds, so a written output and its live value go by the
// same key.
PlcTagRef writeTarget(const IoPoint& point) {
  return {point.tag, point.dataType};
}

WriteValue::Result typedOutputValue(const IoPoint& point, const QString& text) {
  return WriteValue::fromText(text, point.dataType.known().value_or(DataType::longInt));
}

QString pointName(const IoPoint& point) {
  return point.label.isEmpty() ? point.tag : point.label;
}

// The label is passed as it is, even when empty; pointName's fallback is not used because the tag
// is passed as well.
QString writeDetail(const IoPoint& point, const PlcValue& value) {
  const QString number = std::holds_alternative<double>(value) ? decimalText(std::get<double>(value))
                                                               : QString::number(std::get<qint64>(value));
  return audit::writeDetail(point.label, number, point.tag);
}

QString statusDetail(const IoPoint& point, IoCheckStatus status) {
  // Both texts go in with one arg call, so a "%2" inside a point's name is not taken for a
  // placeholder.
  return QStringLiteral("%1 → %2").arg(pointName(point), ioCheckStatusLabel(status));
}

}  // namespace velmora::io_check
