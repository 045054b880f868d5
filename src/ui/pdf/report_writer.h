#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace velmora {

// Pictures under a caption, printed after a report's table (the photos of one row).
struct ReportImages {
  QString caption;
  QList<QByteArray> images;  // the bytes of image files; one that does not decode is left out
};

// A printable table report: a heading and one table that flows over as many A4 pages (landscape
// unless the report asks for portrait) as it needs, with its header row repeated on each page;
// then, when there are any, the image groups under a heading of their own, each picture
// 150 × 150 pt (cut to fill), wrapping.
struct Report {
  QString heading;
  // A line under the heading (whose list it is, when and by whom it was printed); none when empty.
  QString subheading;
  QStringList columns;
  // Relative column widths; empty gives every column the same share.
  QList<double> columnWeights;
  QList<QStringList> rows;
  double fontPoints = 8;
  QString imagesHeading;
  QList<ReportImages> imageGroups;
  QPageLayout::Orientation orientation = QPageLayout::Landscape;
};

// Writes reports as PDF. Painting into a QPdfWriter needs no GUI thread, so the writing runs on a
// worker and the UI thread only waits for the future.
class ReportWriter {
 public:
  // A4 in landscape; portrait swaps them.
  static constexpr double kPageWidthPt = 841.89;
  static constexpr double kPageHeightPt = 595.28;
  static constexpr double kMarginPt = 56.69;  // 2 cm

  // The PDF bytes, or empty bytes with *error set.
  static QByteArray write(const Report& report, QString* error = nullptr);
  static QFuture<QByteArray> writeAsync(const Report& report);
};

}  // namespace velmora
