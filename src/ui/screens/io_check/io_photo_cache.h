#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

namespace velmora {

// The thumbnails of the I/O points' photos, decoded off the UI thread and kept while the I/O list
// is open, so a photo is decoded once however often its dialog opens.
class IoPhotoCache : public QObject {
  Q_OBJECT
 public:
  explicit IoPhotoCache(QSize size, QObject* parent = nullptr);

  // The thumbnails of these photos (Base64 texts of image files) in their order; a null image for
  // a photo that does not decode. Finishes on the UI thread after the cache took the new ones in.
  QFuture<QList<QImage>> thumbnails(const QStringList& photos);
  qsizetype size() const { return m_images.size(); }

 private:
  QSize m_size;
  QHash<size_t, QImage> m_images;  // by the hash of the photo's text
};

}  // namespace velmora
