#pragma once

#include "core/model/documents.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>

class QPainter;

namespace velmora {

// The decoded images of image marks, keyed by a SHA-256 digest of their Base64 text, so that two
// different images can never share a key.
class MarkImages {
 public:
  static QByteArray keyOf(const QString& base64);
  // Decodes Base64 and image data; a null image when either is not readable.
  static QImage decode(const QString& base64);

  const QImage* find(const QString& base64) const;
  void insert(const QString& base64, const QImage& image);
  bool contains(const QString& base64) const;
  void clear() { m_images.clear(); }

 private:
  QHash<QByteArray, QImage> m_images;
};

// Draws the marks of one page over it, in list order, with the page's top left at the painter's
// origin and the page `page` pixels large (the mark sizes follow its width). An image mark whose
// image is not in `images` is drawn as a light grey box. Usable on any thread, with images of its
// own.
void paintMarks(QPainter& painter, const QList<PlanAnnotation>& marks, const QSizeF& page,
                const MarkImages& images);

// The frame of the selected mark with dots at its four corners.
void paintSelection(QPainter& painter, const PlanAnnotation& mark, const QSizeF& page);

}  // namespace velmora
