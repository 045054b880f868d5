#include "core/plc/tag_attributes.h"

namespace velmora {

namespace {

QString prefix(const PlcConfig& target) {
  return QStringLiteral("protocol=ab_eip&gateway=%1&path=1,%2&plc=logix&name=")
      .arg(plcGateway(target))
      .arg(target.slot);
}

}  // namespace

QString plcGateway(const PlcConfig& target) {
  if (target.port == PlcConfig::kDefaultPort) return target.ip;
  return QStringLiteral("%1:%2").arg(target.ip).arg(target.port);
}

bool isSafeTagName(const QString& name) {
  for (const QChar c : name) {
    if (c == u'&' || c == u'=' || c.category() == QChar::Other_Control) return false;
  }
  return true;
}

std::optional<QByteArray> tagAttributes(const PlcConfig& target, const QString& tag, int autoSyncMs) {
  if (!isSafeTagName(tag)) return std::nullopt;
  QString text = prefix(target) + tag + QStringLiteral("&elem_count=1");
  if (autoSyncMs > 0) text += QStringLiteral("&auto_sync_read_ms=%1").arg(autoSyncMs);
  return text.toUtf8();
}

std::optional<QByteArray> listingAttributes(const PlcConfig& target, const QString& program) {
  if (!isSafeTagName(program)) return std::nullopt;
  const QString listing = program.isEmpty() ? QStringLiteral("@tags") : program + QStringLiteral(".@tags");
  return (prefix(target) + listing).toUtf8();
}

QByteArray udtAttributes(const PlcConfig& target, qint64 templateId) {
  return (prefix(target) + QStringLiteral("@udt/%1").arg(templateId)).toUtf8();
}

}  // namespace velmora
