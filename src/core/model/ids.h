#pragma once

#include <QString>

namespace velmora {

// Microseconds since 1970-01-01 UTC. Successive calls in this process never give the same value
// (a call within the same microsecond as the previous one gets the next number), so ids stamped
// with it in a quick loop stay distinct.
qint64 uniqueMicrosStamp();

// A new record identifier: the prefix ("f_", "io_", "hmi_", … or none) followed by
// uniqueMicrosStamp() in decimal. Identifiers are only compared, never parsed.
QString newId(const QString& prefix = {});

// The identifier of a copied element: "{old id}_{microseconds}".
QString copiedId(const QString& oldId);

}  // namespace velmora
