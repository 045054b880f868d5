/*
 * Builds the detail texts of audit entries from values passed in, without any shared state.
 * Placeholders are filled by one arg() call with all its texts, which replaces them in a single
 * pass, so a "%1" inside a comment or tag name is kept as typed; chained calls would fill it.
 */
#include "core/audit/audit_entries.h"

#include <QCoreApplication>

namespace velmora::audit {

QString writeDetail(const QString& what, const QString& value, const QString& tag) {
  return QStringLiteral("%1 = %2 → %3").arg(what, value, tag);
}

QString analogWriteDetail(const QString& what, const QString& value, const QString& unit, const QString& tag) {
  return QStringLiteral("%1 = %2 %3 → %4").arg(what, value, unit, tag);
}

QString modeWriteDetail(const QString& what, const QString& mode, const QString& value, const QString& tag) {
  return QStringLiteral("%1 (%2=%3) → %4").arg(what, mode, value, tag);
}

QString simWriteDetail(const QString& tag, const QString& value) {
  return QStringLiteral("%1 = %2").arg(tag, value);
}

QString simReadDetail(const PlcTagRef& tag, const std::optional<QString>& value) {
  return QStringLiteral("%1 (%2) = %3").arg(tag.name, tag.type.name(), value.value_or(QStringLiteral("—")));
}

QString faultAckDetail(const Fault& fault, qint64 value) {
  // A fault without a label is named by its tag, so the entry never starts with an empty name.
  const QString name = fault.label.isEmpty() ? fault.tag : fault.label;
  return QStringLiteral("%1 → %2=%3").arg(name, fault.ackTag, QString::number(value));
}

QString failedDetail(const QString& detail, const QString& reason) {
  // The finished detail goes in whole as the first part. With "Pump = 1 → P1" and an empty reason,
  // the untranslated text is "Pump = 1 → P1 — failed: no answer".
  return QCoreApplication::translate("velmora::ControllerWrite", "%1 — failed: %2")
      .arg(detail, reason.isEmpty() ? QCoreApplication::translate("velmora::ControllerWrite", "no answer") : reason);
}

QString targetDetail(const PlcConfig& config) {
  return QStringLiteral("%1:%2").arg(config.ip, QString::number(config.slot));
}

QString disconnectDetail(const PlcConfig& config, qint64 seconds) {
  return QStringLiteral("%1 · %2").arg(targetDetail(config), HistoryEntry::formatDuration(seconds));
}

QString controlDetail(const QString& tag, qint64 value, std::optional<qint64> readBack) {
  // A missing read-back is written as null, so it cannot be mistaken for a value of 0 that was
  // read.
  const QString back = readBack ? QString::number(*readBack) : QStringLiteral("null");
  return QStringLiteral("%1 = %2 (rückgelesen: %3)").arg(tag, QString::number(value), back);
}

QString browseDetail(const QString& target, qsizetype tags) {
  // The count is made text first, so that it fits the same single arg() call.
  return QStringLiteral("%1 → %2 tags").arg(target, QString::number(tags));
}

QString ioCommentDetail(const QString& point, const QString& comment) {
  return QStringLiteral("%1: %2").arg(point, comment);
}

QString ioPhotoDetail(const QString& point, qsizetype photos) {
  return QStringLiteral("%1 (#%2)").arg(point, QString::number(photos));
}

}  // namespace velmora::audit
