#include "ui/pdf/report_writer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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
    const QFontMetricsF headingMetrics(m_heading);
    m_p.drawText(QRectF(0, 0, m_width, headingMetrics.height() * 1.4), Qt::AlignLeft | Qt::AlignVCenter,
                 m_report.heading);
    m_y = headingMetrics.height() * 1.4 + 8;
    paintRow(m_report.columns, true);
    for (const QStringList& row : m_report.rows) {
      const double height = rowHeight(row, m_body);
      if (m_y + height > m_height) {
        m_writer.newPage();
        m_y = 0;
        paintRow(m_report.columns, true);
      }
      paintRow(row, false);
    }
  }

 private:
  static constexpr double kPad = 3;

  double rowHeight(const QStringList& cells, const QFont& font) const {
    const QFontMetricsF metrics(font);
    double height = metrics.height();
    for (int c = 0; c < m_columnWidths.size(); ++c) {
      const QString text = c < cells.size() ? cells[c] : QString();
      const QRectF bound = metrics.boundingRect(QRectF(0, 0, m_columnWidths[c] - 2 * kPad, 1e6),
                                                Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
      height = std::max(height, bound.height());
    }
    return std::min(height + 2 * kPad, m_height / 2);  // a monster cell is cut, never loops
  }

  void paintRow(const QStringList& cells, bool header) {
    const QFont& font = header ? m_header : m_body;
    const double height = rowHeight(cells, font);
    m_p.setFont(font);
    if (header) m_p.fillRect(QRectF(0, m_y, m_width, height), QColor(0xE6, 0xEB, 0xF0));
    double x = 0;
    m_p.setPen(Qt::black);
    for (int c = 0; c < m_columnWidths.size(); ++c) {
      const QRectF cell(x + kPad, m_y + kPad, m_columnWidths[c] - 2 * kPad, height - 2 * kPad);
      m_p.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere,
                   c < cells.size() ? cells[c] : QString());
      x += m_columnWidths[c];
    }
    m_p.setPen(QPen(QColor(0xB0, 0xB8, 0xC0), 0.5));
    m_p.drawLine(QPointF(0, m_y + height), QPointF(m_width, m_y + height));
    m_y += height;
  }

  QPainter& m_p;
  QPdfWriter& m_writer;
  const Report& m_report;
  QFont m_body, m_header, m_heading;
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
