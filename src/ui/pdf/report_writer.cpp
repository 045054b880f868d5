#include "ui/pdf/report_writer.h"

#include "ui/widgets/photo_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <QtConcurrent>

#include <numeric>

namespace velmora {

namespace {

// Lays out and paints one report. Units are PDF points: the writer runs at 72 dpi.
class TablePainter {
 public:
  TablePainter(QPainter& painter, QPdfWriter& writer, const Report& report)
      : m_p(painter), m_writer(writer), m_report(report) {
    m_body = QFont(QStringLiteral("Roboto"));
    m_body.setPointSizeF(report.fontPoints);
    m_header = m_body;
    m_header.setBold(true);
    m_heading = m_body;
    m_heading.setPointSizeF(16);
    m_heading.setBold(true);
    m_subheading = m_heading;
    m_subheading.setPointSizeF(13);
    m_caption = m_body;
    m_caption.setPointSizeF(9);
    m_caption.setBold(true);
    const QRectF page = painter.viewport();  // the printable area inside the margins
    m_width = page.width();
    m_height = page.height();
    const int n = int(report.columns.size());
    QList<double> weights = report.columnWeights;
    if (weights.size() != n) weights = QList<double>(n, 1.0);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (double w : weights) m_columnWidths.append(total > 0 ? m_width * w / total : m_width / n);
  }

  void paint() {
    m_y = 0;
    m_p.setFont(m_heading);
    const QFontMetricsF headingMetrics = metrics(m_heading);
    m_p.drawText(QRectF(0, 0, m_width, headingMetrics.height() * 1.4), Qt::AlignLeft | Qt::AlignVCenter,
                 m_report.heading);
    m_y = headingMetrics.height() * 1.4;
    if (!m_report.subheading.isEmpty()) paintText(m_body, m_report.subheading);
    m_y += 8;
    const double headerHeight = rowHeight(m_report.columns, m_header);
    paintRow(m_report.columns, true, headerHeight);
    for (const QStringList& row : m_report.rows) {
      const double height = rowHeight(row, m_body);
      if (m_y + height > m_height) {
        m_writer.newPage();
        m_y = 0;
        paintRow(m_report.columns, true, headerHeight);
      }
      paintRow(row, false, height);
    }
    if (!m_report.imageGroups.isEmpty()) paintImages();
  }

 private:
  static constexpr double kPad = 3;

  // Measured on the writer, at its 72 dpi: the screen's metrics would make every text a third
  // larger than it is painted, and rows wrap and grow where nothing wraps.
  QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &m_writer); }
  static constexpr double kImagePt = 150;
  static constexpr double kImageGap = 6;
  // Pictures are drawn at three pixels per point, about 216 dpi on paper.
  static constexpr int kImagePixels = 450;

  // Starts a new page unless the height still fits on this one.
  void ensureRoom(double height) {
    if (m_y + height <= m_height || m_y == 0) return;
    m_writer.newPage();
    m_y = 0;
  }

  void paintText(const QFont& font, const QString& text) {
    const double height = metrics(font).height() * 1.3;
    ensureRoom(height);
    m_p.setFont(font);
    m_p.setPen(Qt::black);
    m_p.drawText(QRectF(0, m_y, m_width, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    m_y += height;
  }

  // The image groups: 12 pt, the heading, then per group 6 pt, its caption, 4 pt and its pictures.
  void paintImages() {
    const double caption = metrics(m_caption).height() * 1.3;
    const double firstRow = 6 + caption + 4 + kImagePt;
    m_y += 12;
    // The heading stays with the first caption and its first row of pictures.
    ensureRoom(metrics(m_subheading).height() * 1.3 + firstRow);
    paintText(m_subheading, m_report.imagesHeading);
    for (const ReportImages& group : m_report.imageGroups) {
      // A caption stays with its first row of pictures.
      ensureRoom(firstRow);
      m_y += 6;
      paintText(m_caption, group.caption);
      m_y += 4;
      double x = 0;
      bool rowStarted = false;
      for (const QByteArray& bytes : group.images) {
        const QImage image = photoFilling(bytes, QSize(kImagePixels, kImagePixels));
        if (image.isNull()) continue;
        if (rowStarted && x + kImagePt > m_width) {
          x = 0;
          m_y += kImagePt + kImageGap;
        }
        ensureRoom(kImagePt);
        m_p.drawImage(QRectF(x, m_y, kImagePt, kImagePt), image);
        x += kImagePt + kImageGap;
        rowStarted = true;
      }
      if (rowStarted) m_y += kImagePt;
    }
  }

  // Lines break between words; only a word longer than its cell is broken inside.
  static QTextOption cellOption() {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
  }

  double rowHeight(const QStringList& cells, const QFont& font) const {
    m_p.setFont(font);
    double height = metrics(font).height();
    for (int c = 0; c < m_columnWidths.size(); ++c) {
      const QString text = c < cells.size() ? cells[c] : QString();
      if (text.isEmpty()) continue;
      const QRectF bound =
          m_p.boundingRect(QRectF(0, 0, m_columnWidths[c] - 2 * kPad, 1e6), text, cellOption());
      height = std::max(height, bound.height());
    }
    return std::min(height + 2 * kPad, m_height / 2);  // a monster cell is cut, never loops
  }

  void paintRow(const QStringList& cells, bool header, double height) {
    m_p.setFont(header ? m_header : m_body);
    if (header) m_p.fillRect(QRectF(0, m_y, m_width, height), QColor(0xE6, 0xEB, 0xF0));
    double x = 0;
    m_p.setPen(Qt::black);
    for (int c = 0; c < m_columnWidths.size(); ++c) {
      const QRectF cell(x + kPad, m_y + kPad, m_columnWidths[c] - 2 * kPad, height - 2 * kPad);
      m_p.save();
      m_p.setClipRect(cell);  // a cut monster cell stays in its row
      m_p.drawText(cell, c < cells.size() ? cells[c] : QString(), cellOption());
      m_p.restore();
      x += m_columnWidths[c];
    }
    m_p.setPen(QPen(QColor(0xB0, 0xB8, 0xC0), 0.5));
    m_p.drawLine(QPointF(0, m_y + height), QPointF(m_width, m_y + height));
    m_y += height;
  }

  QPainter& m_p;
  QPdfWriter& m_writer;
  const Report& m_report;
  QFont m_body, m_header, m_heading, m_subheading, m_caption;
  QList<double> m_columnWidths;
  double m_width = 0, m_height = 0, m_y = 0;
};

}  // namespace

QByteArray ReportWriter::write(const Report& report, QString* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setTitle(report.heading);
    const QPageLayout layout(QPageSize(QPageSize::A4), report.orientation,
                             QMarginsF(kMarginPt, kMarginPt, kMarginPt, kMarginPt), QPageLayout::Point);
    writer.setPageLayout(layout);
    QPainter painter;
    if (report.columns.isEmpty() || !painter.begin(&writer)) {
      if (error)
        *error = QCoreApplication::translate("velmora::ReportWriter", "The report cannot be written.");
      return {};
    }
    TablePainter(painter, writer, report).paint();
    painter.end();
  }
  return bytes;
}

QFuture<QByteArray> ReportWriter::writeAsync(const Report& report) {
  return QtConcurrent::run([report] { return write(report); });
}

}  // namespace velmora
