#include "ui/widgets/photo_image.h"

#include <QBuffer>
#include <QImageReader>

namespace velmora {

QImage photoFitting(const QByteArray& bytes, const QSize& bound) {
  if (bytes.isEmpty() || bound.isEmpty()) return {};
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  // The reader scales before it turns a photo taken upright: the bound turns with it.
  const QSize room =
      reader.transformation() & QImageIOHandler::TransformationRotate90 ? bound.transposed() : bound;
  if (full.isValid() && (full.width() > room.width() || full.height() > room.height()))
    reader.setScaledSize(full.scaled(room, Qt::KeepAspectRatio));
  const QImage image = reader.read();
  if (image.isNull()) return {};
  if (image.width() <= bound.width() && image.height() <= bound.height()) return image;
  return image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage photoFilling(const QByteArray& bytes, const QSize& size) {
  if (bytes.isEmpty() || size.isEmpty()) return {};
  QByteArray data = bytes;  // the buffer needs a non-const array; the copy shares the bytes
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);  // a photo taken upright shows upright
  const QSize full = reader.size();
  // Formats that can decode at a smaller size do so; the others are decoded whole, then scaled.
  if (full.isValid() && (full.width() > size.width() || full.height() > size.height()))
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatioByExpanding));
  const QImage image = reader.read();
  if (image.isNull()) return {};
  const QImage filled = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  return filled.copy((filled.width() - size.width()) / 2, (filled.height() - size.height()) / 2, size.width(),
                     size.height());
}

}  // namespace velmora
