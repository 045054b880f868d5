/*
 * Each function picks one of two theme colours from its flag and keeps no state.
 */
#include "ui/widgets/link_state.h"

#include "ui/theme/theme.h"

namespace velmora {

QColor linkDotColour(bool connected) {
  return connected ? theme::kGreenAccent : theme::kRedAccent;
}

QColor lifeBitColour(bool lifeBit) {
  return lifeBit ? theme::kLifeBitOn : theme::kLifeBitOff;
}

}  // namespace velmora
