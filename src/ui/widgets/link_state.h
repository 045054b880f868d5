#pragma once

#include <QColor>

namespace velmora {

// Colours of the controller link as the home screen and the connection screen show it.
// The state dot: green while connected, red while not.
QColor linkDotColour(bool connected);
// The life-bit heart: bright pink while the life bit is set, dim while not.
QColor lifeBitColour(bool lifeBit);

}  // namespace velmora
