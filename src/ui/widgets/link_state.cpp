#include "ui/widgets/link_state.h"

#include "ui/theme/theme.h"

namespace velmora {

QColor linkDotColour(bool connected) {
  return connected ? theme::kGreenAccent : theme::kRedAccent;
}

QColor lifeBitColour(bool lifeBit) {
  return lifeBit ? QColor(0xFF, 0x40, 0x81) : QColor(0xFF, 0x40, 0x81, 0x40);
}

}  // namespace velmora
