#pragma once

#include "core/model/plant.h"
#include "core/plc/list_identity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The connection screen's rules that need no widget: reading its fields, the hint addresses of a
// search, the texts of a found device and the audit details.

// The slot field as an integer; 0 when it is not a number.
qint64 slotFromField(const QString& text);
// The port field as an integer; the EtherNet/IP port 44818 when it is not a number.
qint64 portFromField(const QString& text);
// The target the fields describe; the address is taken as typed.
PlcConfig configFromFields(const QString& ip, const QString& slot, const QString& port);

// The addresses a search asks directly: the trimmed IP field, the stored address and the address
// of every history entry, without duplicates and empty texts.
QStringList discoveryHints(const QString& ipField, const PlcConfig& stored,
                           const QList<HistoryEntry>& history);

// "{name}  ·  {address}".
QString deviceTitle(const DiscoveredDevice& device);
// "Rev {major}.{minor}  ·  SN {serial}  ·  Typ 0x{type}  ·  Code {product code}": the device type in
// lower-case hexadecimal, the rest in decimal.
QString deviceDetails(const DiscoveredDevice& device);

// "STOP" for 0, "RUN" for any other value, in every language.
QString controlState(qint64 value);

}  // namespace velmora
