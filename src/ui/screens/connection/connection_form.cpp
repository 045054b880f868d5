/*
 * Turns the connection screen's field texts into a target and found devices into display texts,
 * without touching a widget. The functions keep no state, and unreadable numbers fall back to
 * defaults instead of failing.
 */
#include "ui/screens/connection/connection_form.h"

#include <QSet>

namespace velmora {

qint64 slotFromField(const QString& text) {
  bool ok = false;
  // " 2 " gives 2; an empty text, "2a" or a number too large for 64 bits clears ok and gives 0.
  // The range is not judged here.
  const qint64 slot = text.trimmed().toLongLong(&ok);
  return ok ? slot : 0;
}

qint64 portFromField(const QString& text) {
  bool ok = false;
  const qint64 port = text.trimmed().toLongLong(&ok);
  return ok ? port : PlcConfig::kDefaultPort;
}

PlcConfig configFromFields(const QString& ip, const QString& slot, const QString& port) {
  PlcConfig config;
  config.ip = ip;
  config.slot = slotFromField(slot);
  config.port = portFromField(port);
  return config;
}

QStringList discoveryHints(const QString& ipField, const PlcConfig& stored,
                           const QList<HistoryEntry>& history) {
  QStringList hints;
  QSet<QString> seen;
  // Keeps the first occurrence, so the typed address stays ahead of the stored one and the
  // history.
  const auto add = [&](const QString& address) {
    if (address.isEmpty() || seen.contains(address)) return;
    seen.insert(address);
    hints.append(address);
  };
  add(ipField.trimmed());
  add(stored.ip);
  for (const HistoryEntry& entry : history) add(entry.ip);
  return hints;
}

QString deviceTitle(const DiscoveredDevice& device) {
  return QStringLiteral("%1  ·  %2").arg(device.name, device.address);
}

QString deviceDetails(const DiscoveredDevice& device) {
  // A device type of 14 prints as "Typ 0xe".
  return QStringLiteral("Rev %1  ·  SN %2  ·  Typ 0x%3  ·  Code %4")
      .arg(device.revision(), QString::number(device.serial), QString::number(device.deviceType, 16),
           QString::number(device.productCode));
}

QString controlState(qint64 value) {
  return value == 0 ? QStringLiteral("STOP") : QStringLiteral("RUN");
}

}  // namespace velmora
