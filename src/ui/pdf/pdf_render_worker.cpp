/*
 * Opens a PDF, reports its page sizes and renders requested tiles one at a time. open() keeps the
 * document only once all checks have passed, and setWanted() ignores lists for another generation.
 * scheduleNext() and renderNext() then take tiles off the front of the list, one per event.
 * Finished tiles stay in m_unseen until a later setWanted() reports them seen, so a tile in
 * transit is not rendered twice.
 */
#include "ui/pdf/pdf_render_worker.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <poppler-qt6.h>

#include <algorithm>

namespace velmora {

namespace {

// The view's reasons, translated on this thread (QCoreApplication::translate is thread-safe).
QString text(const char* source) {
  return QCoreApplication::translate("velmora::PdfView", source);
}

}  // namespace

PdfRenderWorker::PdfRenderWorker() = default;
PdfRenderWorker::~PdfRenderWorker() = default;

void PdfRenderWorker::open(int generation, const QString& path) {
  // Set before anything can fail, so a list still queued for the previous file no longer matches.
  // m_sequence runs on across files, so an old `seen` cannot cover a new tile.
  m_generation = generation;
  m_document.reset();
  m_pageSizes.clear();
  m_wanted.clear();
  m_unseen.clear();
  if (path.isEmpty()) return;

  const QFileInfo info(path);
  if (!info.exists()) {
    Q_EMIT failed(
        generation,
        text(QT_TRANSLATE_NOOP("velmora::PdfView", "The file %1 does not exist.")).arg(info.fileName()));
    return;
  }
  if (!info.isReadable() || info.isDir()) {
    Q_EMIT failed(
        generation,
        text(QT_TRANSLATE_NOOP("velmora::PdfView", "The file %1 cannot be read.")).arg(info.fileName()));
    return;
  }
  std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (!document) {
    Q_EMIT failed(generation,
                  text(QT_TRANSLATE_NOOP("velmora::PdfView", "The file %1 is not a readable PDF document."))
                      .arg(info.fileName()));
    return;
  }
  // A file that needs a password still loads as an object, so the null check does not catch it.
  if (document->isLocked()) {
    Q_EMIT failed(generation,
                  text(QT_TRANSLATE_NOOP("velmora::PdfView", "The file %1 is protected by a password."))
                      .arg(info.fileName()));
    return;
  }
  const int count = document->numPages();
  QList<QSizeF> sizes;
  sizes.reserve(count);
  for (int i = 0; i < count; ++i) {
    const std::unique_ptr<Poppler::Page> page = document->page(i);
    const QSizeF size = page ? page->pageSizeF() : QSizeF();
    // A page without a usable size still takes a place in the list, as a sheet of A4.
    sizes.append(size.width() > 0 && size.height() > 0 ? size : QSizeF(595, 842));
  }
  if (sizes.isEmpty()) {
    Q_EMIT failed(
        generation,
        text(QT_TRANSLATE_NOOP("velmora::PdfView", "The file %1 has no pages.")).arg(info.fileName()));
    return;
  }
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  m_document = std::move(document);
  m_pageSizes = sizes;
  Q_EMIT opened(generation, sizes);
}

void PdfRenderWorker::setWanted(int generation, const QList<PdfTileRequest>& wanted, quint64 seen) {
  if (generation != m_generation || !m_document) return;
  // Drops sequences up to and including `seen`: of 4, 5 and 6 with seen 5, only 6 stays.
  m_unseen.erase(m_unseen.begin(), m_unseen.upper_bound(seen));
  m_wanted.clear();
  for (const PdfTileRequest& request : wanted) {
    const bool onItsWay = std::any_of(m_unseen.begin(), m_unseen.end(),
                                      [&](const auto& unseen) { return unseen.second == request.key; });
    if (!onItsWay) m_wanted.append(request);
  }
  scheduleNext();
}

void PdfRenderWorker::stop() {
  m_wanted.clear();
  m_unseen.clear();
  m_document.reset();
}

void PdfRenderWorker::scheduleNext() {
  if (m_scheduled || m_wanted.isEmpty()) return;
  m_scheduled = true;
  // One tile per turn: whatever the view sent meanwhile is handled before the next render.
  QMetaObject::invokeMethod(this, &PdfRenderWorker::renderNext, Qt::QueuedConnection);
}

void PdfRenderWorker::renderNext() {
  // Cleared first, or the scheduleNext() below would queue nothing and rendering would stop after
  // one tile. The list may have been emptied since this call was queued.
  m_scheduled = false;
  if (m_wanted.isEmpty() || !m_document) return;
  const PdfTileRequest request = m_wanted.takeFirst();
  PdfTileResult result{request, ++m_sequence, render(request)};
  m_unseen.emplace(result.sequence, request.key);
  Q_EMIT tileRendered(m_generation, result);
  scheduleNext();
}

QImage PdfRenderWorker::render(const PdfTileRequest& request) const {
  const int index = request.key.page - 1;
  QImage image;
  if (index >= 0 && index < m_pageSizes.size() && !request.rect.isEmpty()) {
    const QSizeF points = m_pageSizes[index];
    // A page 595 points wide wanted at 1190 pixels gives 72 * 1190 / 595 = 144 dpi. The axes are
    // separate because width and height are each rounded to whole pixels.
    const double xres = 72.0 * request.pageSize.width() / points.width();
    const double yres = 72.0 * request.pageSize.height() / points.height();
    if (const std::unique_ptr<Poppler::Page> page = m_document->page(index)) {
      const QRect& r = request.rect;
      image = page->renderToImage(xres, yres, r.x(), r.y(), r.width(), r.height());
    }
  }
  // Also reached for a page out of range or an empty rect, for which expandedTo() still gives at
  // least one pixel.
  if (image.isNull()) {
    // A page poppler cannot draw shows as a blank sheet instead of being asked for again and again.
    image = QImage(request.rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
  }
  return image;
}

}  // namespace velmora
