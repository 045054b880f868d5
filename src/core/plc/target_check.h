#pragma once

#include "core/model/plant.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace velmora {

// Checks of a connection target as the user typed it, made before any network call so that a
// mistyped address or an out-of-range number is refused with its reason instead of being probed
// (or silently cut to 16 bits). The connection screen and velmora-cli share them.
class TargetCheck {
  Q_DECLARE_TR_FUNCTIONS(velmora::TargetCheck)
 public:
  static constexpr qint64 kMinPort = 1;
  static constexpr qint64 kMaxPort = 65535;
  static constexpr qint64 kMinSlot = 0;
  static constexpr qint64 kMaxSlot = 255;

  // Why the address is neither a dotted IPv4 address nor a host name; none when it is usable.
  // A text of digits and dots only counts as an IPv4 address ("999.1.1.1" is refused); a host
  // name is resolved later, off the user-interface thread, by whoever connects.
  static std::optional<QString> addressProblem(const QString& address);
  // Why a port or slot is out of range; none when it is usable.
  static std::optional<QString> portProblem(qint64 port);
  static std::optional<QString> slotProblem(qint64 slot);
  // The first problem of the address, the port and the slot of a target.
  static std::optional<QString> problem(const PlcConfig& target);
};

}  // namespace velmora
