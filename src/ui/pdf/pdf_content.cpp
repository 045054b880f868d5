/*
 * Each function starts a pool task that opens the file, reads what it needs and returns plain Qt
 * values, so no Poppler object leaves the task. Paths and page numbers are captured by value
 * because the caller may be gone by then. Tasks share no state and can overlap. Callers count
 * pages from 1 and Poppler from 0, hence the page - 1 throughout.
 */
#include "ui/pdf/pdf_content.h"

#include <poppler-qt6.h>

#include "core/plans/mark_rules.h"

#include <QBuffer>
#include <QtConcurrent>

#include <memory>

namespace velmora::pdf_content {
namespace {

std::unique_ptr<Poppler::Document> open(const QString& path) {
  std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  // A file that needs a password loads but stays locked; it is treated like one that cannot be
  // opened.
  if (!document || document->isLocked()) return nullptr;
  return document;
}

plans::PageText textOf(const Poppler::Page& page) {
  QList<plans::PageWord> words;
  for (const std::unique_ptr<Poppler::TextBox>& box : page.textList())
    words.append({box->text(), box->boundingBox(), box->hasSpaceAfter()});
  return plans::pageTextOf(words);
}

}  // namespace

QFuture<QStringList> pageTexts(const QString& path) {
  return QtConcurrent::run([path] {
    QStringList texts;
    const std::unique_ptr<Poppler::Document> document = open(path);
    if (!document) return texts;
    const int count = document->numPages();
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
      const std::unique_ptr<Poppler::Page> page = document->page(i);
      // An unreadable page still adds an empty text, so that entry i remains page i + 1.
      texts.append(page ? textOf(*page).text.toLower() : QString());
    }
    return texts;
  });
}

QFuture<plans::PageText> pageText(const QString& path, int page) {
  return QtConcurrent::run([path, page] {
    const std::unique_ptr<Poppler::Document> document = open(path);
    // Declared after the document and therefore destroyed before it, which matters because a
    // Poppler page refers to its document.
    const std::unique_ptr<Poppler::Page> found = document ? document->page(page - 1) : nullptr;
    return found ? textOf(*found) : plans::PageText();
  });
}

QFuture<QList<PdfLinkTarget>> pageLinks(const QString& path, int page) {
  return QtConcurrent::run([path, page] {
    QList<PdfLinkTarget> targets;
    const std::unique_ptr<Poppler::Document> document = open(path);
    const std::unique_ptr<Poppler::Page> found = document ? document->page(page - 1) : nullptr;
    if (!found) return targets;
    const QSizeF size = found->pageSizeF();
    for (const std::unique_ptr<Poppler::Link>& link : found->links()) {
      // The library gives areas as fractions of the page, and not always with top above bottom.
      const QRectF fraction = link->linkArea().normalized();
      PdfLinkTarget target;
      // From fractions to points: on a page of 595 × 842, a left edge of 0.1 becomes 59.5 and a
      // top of 0.2 becomes 168.4.
      target.areas = {QRectF(fraction.left() * size.width(), fraction.top() * size.height(),
                             fraction.width() * size.width(), fraction.height() * size.height())};
      if (link->linkType() == Poppler::Link::Goto) {
        const Poppler::LinkDestination destination =
            static_cast<Poppler::LinkGoto*>(link.get())->destination();
        target.page = destination.pageNumber();
        // The library gives the top as a fraction from the page's top; a destination that names
        // no top gives none.
        using Kind = Poppler::LinkDestination::Kind;
        const bool namesTop = destination.isChangeTop() || destination.kind() == Kind::destFitR;
        // A page number outside the document is kept in the target, but without a height, as there
        // is no page to measure.
        if (namesTop && target.page >= 1 && target.page <= document->numPages()) {
          const std::unique_ptr<Poppler::Page> destinationPage = document->page(target.page - 1);
          if (destinationPage)
            target.fromBottom = destinationPage->pageSizeF().height() * (1.0 - destination.top());
        }
      } else if (link->linkType() == Poppler::Link::Browse) {
        target.url = static_cast<Poppler::LinkBrowse*>(link.get())->url();
      } else {
        // Other kinds of link have neither a page nor an address to offer and are left out.
        continue;
      }
      targets.append(target);
    }
    return targets;
  });
}

QFuture<QByteArray> regionPng(const QString& path, int page, const QRectF& region) {
  return QtConcurrent::run([path, page, region] {
    const std::unique_ptr<Poppler::Document> document = open(path);
    const std::unique_ptr<Poppler::Page> found = document ? document->page(page - 1) : nullptr;
    if (!found) return QByteArray();
    // Only the region is rendered, never the whole page at three times its size.
    const std::optional<QRect> pixels = plans::regionPixels(region, found->pageSizeF());
    if (!pixels) return QByteArray();
    const QImage image =
        found->renderToImage(3 * 72.0, 3 * 72.0, pixels->x(), pixels->y(), pixels->width(), pixels->height());
    if (image.isNull()) return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
  });
}

}  // namespace velmora::pdf_content
