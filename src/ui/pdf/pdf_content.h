#pragma once

#include "core/plans/plan_rules.h"

#include <QFuture>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// A link of a page: where it is (page points, origin top left) and where it leads.
struct PdfLinkTarget {
  QList<QRectF> areas;
  int page = 0;                      // counted from 1; 0 for a link without a page in this document
  std::optional<double> fromBottom;  // the destination's height, points from the page's bottom
  QString url;                       // an address, for a link that leads out of the document
};

// The text and links of PDF files, read on the worker pool; each task opens its own document (a
// document is used by one thread only) and closes it again. A file or page that cannot be read
// gives nothing: an empty list or an empty text.
namespace pdf_content {

// Every page's text, lower-cased, in page order.
QFuture<QStringList> pageTexts(const QString& path);
// One page's text with the boxes of its words (page counted from 1).
QFuture<plans::PageText> pageText(const QString& path, int page);
QFuture<QList<PdfLinkTarget>> pageLinks(const QString& path, int page);
// The part of a page a region (page fractions) covers, rendered at three times the page's size in
// points, as PNG; empty when the region is too small to copy or the page cannot be rendered.
QFuture<QByteArray> regionPng(const QString& path, int page, const QRectF& region);

}  // namespace pdf_content

}  // namespace velmora
