#pragma once

#include "core/model/plant.h"

#include <QCoreApplication>
#include <QString>

namespace velmora {

// How an HVAC component looks and is named, on the HVAC cards, in their dialog and on the
// simulation panel's dummy tiles: a Material icon per kind, as the schema symbols of the same
// kinds use, and its caption.
class HvacIcons {
  Q_DECLARE_TR_FUNCTIONS(velmora::HvacIcons)
 public:
  static QString iconName(HvacIcon icon);
  static QString caption(HvacIcon icon);
};

}  // namespace velmora
