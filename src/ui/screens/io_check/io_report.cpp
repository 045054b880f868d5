/*
 * Turns the I/O list into a printable report: one table row for each point, then a captioned group
 * of pictures for each point with photos. build() does the work without any shared state, and
 * printout() runs it together with the PDF writer on a worker.
 */
#include "ui/screens/io_check/io_report.h"

#include "core/io_check/io_list_rules.h"
#include "core/io_check/io_output.h"

#include <QtConcurrentRun>

namespace velmora {

namespace {

QString tick(bool flag) {
  return flag ? QStringLiteral("✓") : QString();
}

}  // namespace

QString IoReport::stampText(const IoPrintStamp& stamp) {
  QStringList parts;
  if (!stamp.project.isEmpty()) parts << tr("Project: %1").arg(stamp.project);
  if (stamp.printed.isValid())
    parts << tr("Date: %1").arg(stamp.printed.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  if (!stamp.user.isEmpty()) parts << tr("Printed by: %1").arg(stamp.user);
  return parts.join(QStringLiteral("  ·  "));
}

Report IoReport::build(const QList<IoPoint>& points, const IoPrintStamp& stamp) {
  Report report;
  report.orientation = kOrientation;
  report.heading = QStringLiteral("Velmora — I/Os");
  report.subheading = stampText(stamp);
  // Headings, weights and the cells of each row belong together by place, 13 of each: a column
  // added or moved here must change in all three.
  report.columns = {QStringLiteral("#"),
                    tr("Marked"),
                    QStringLiteral("AKS"),
                    tr("Label"),
                    tr("Tag Name"),
                    tr("Terminal"),
                    QStringLiteral("Kabel"),
                    tr("Type"),
                    tr("Unit"),
                    QStringLiteral("Status"),
                    tr("Comment"),
                    tr("Technician"),
                    tr("Photos")};
  // "Technician", "Photos" and "Checked" fit their columns on one line.
  report.columnWeights = {0.5, 1.3, 1.8, 2.8, 2.8, 1.5, 1.4, 2.6, 1, 1.6, 2.5, 1.7, 1.3};
  report.fontPoints = 8;
  report.imagesHeading = tr("Photos");
  report.rows.reserve(points.size());
  for (qsizetype i = 0; i < points.size(); ++i) {
    const IoPoint& p = points[i];
    report.rows.append({QString::number(i + 1), tick(p.marked), p.plantId, p.label, p.tag, p.terminal,
                        p.cable, io_check::kindLabel(p.kind), p.unit, ioCheckStatusLabel(p.status), p.comment,
                        tick(p.techWrite),
                        p.photos.isEmpty() ? QString() : QString::number(p.photos.size())});
    if (p.photos.isEmpty()) continue;
    ReportImages group;
    const QString name = io_check::pointName(p);
    // The plant id leads the caption where there is one; otherwise the name stands alone.
    group.caption = p.plantId.isEmpty() ? name : QStringLiteral("%1  ·  %2").arg(p.plantId, name);
    for (const QString& photo : p.photos) {
      auto decoded =
          QByteArray::fromBase64Encoding(photo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      // A text that is not valid Base64 is left out of the pictures, though the table's photo
      // count still includes it.
      if (decoded) group.images.append(*decoded);
    }
    report.imageGroups.append(group);
  }
  return report;
}

QFuture<QByteArray> IoReport::printout(const QList<IoPoint>& points, const IoPrintStamp& stamp) {
  // The worker holds its own copies of the points and the stamp, so the list may change while the
  // PDF is made.
  return QtConcurrent::run([points, stamp] { return ReportWriter::write(build(points, stamp)); });
}

}  // namespace velmora
