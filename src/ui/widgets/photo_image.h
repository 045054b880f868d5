#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace velmora {

// A stored photo (the bytes of an image file) as a picture of the given size: scaled to fill it
// and cut to it around the middle. The file is decoded at the size it is needed in, so a camera's
// 12-megapixel photo never sits in memory whole. A null image when the bytes do not decode.
// Decoding takes a while: call it off the UI thread.
QImage photoFilling(const QByteArray& bytes, const QSize& size);

// The same photo whole, as large as fits into the bound without growing past its own size.
QImage photoFitting(const QByteArray& bytes, const QSize& bound);

}  // namespace velmora
