#include "ui/screens/io_check/io_photo_cache.h"

#include "ui/widgets/photo_image.h"

#include <QtConcurrentRun>

#include <utility>

namespace velmora {

namespace {

using Decoded = QList<std::pair<size_t, QImage>>;

}  // namespace

IoPhotoCache::IoPhotoCache(QSize size, QObject* parent) : QObject(parent), m_size(size) {}

QFuture<QList<QImage>> IoPhotoCache::thumbnails(const QStringList& photos) {
  // The worker reads a copy of the cache: hashing a photo's text takes as long as decoding a
  // small one, so both happen off the UI thread.
  return QtConcurrent::run([photos, known = m_images, size = m_size] {
           Decoded decoded;
           decoded.reserve(photos.size());
           for (const QString& photo : photos) {
             const size_t key = qHash(photo);
             const auto cached = known.constFind(key);
             decoded.append({key, cached != known.cend()
                                      ? *cached
                                      : photoFilling(QByteArray::fromBase64(photo.toLatin1()), size)});
           }
           return decoded;
         })
      .then(this, [this](const Decoded& decoded) {
        QList<QImage> images;
        images.reserve(decoded.size());
        for (const auto& [key, image] : decoded) {
          m_images.insert(key, image);
          images.append(image);
        }
        return images;
      });
}

}  // namespace velmora
