/*
 * Writes I/O points as table rows, encodes these as CSV or as a workbook, and builds points from
 * rows that are read in. The two encoders share exportRows, so both formats carry the same cells.
 * In the other direction pointFromRow handles a single row and keeps no state; its caller supplies
 * the row's index, which serves both to spot the header and to form the id. Cells are matched by
 * position only.
 */
#include "core/ios/io_io.h"

#include "core/exchange/csv.h"
#include "core/exchange/file_stamp.h"
#include "core/exchange/sheet_cells.h"
#include "core/exchange/sheet_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "core/model/ids.h"

namespace velmora {

namespace {

QString yesNo(bool flag) {
  return flag ? QStringLiteral("yes") : QStringLiteral("no");
}

QString extension(bool workbook) {
  return workbook ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

}  // namespace

QStringList IoIo::header() {
  return {QStringLiteral("kind"),   QStringLiteral("aks"),       QStringLiteral("label"),
          QStringLiteral("tag"),    QStringLiteral("anschluss"), QStringLiteral("kabel"),
          QStringLiteral("unit"),   QStringLiteral("status"),    QStringLiteral("comment"),
          QStringLiteral("marked"), QStringLiteral("techwrite")};
}

// The cells follow the order of header, and pointFromRow reads them back by the same numbers, 0
// for the kind to 10 for techWrite. A column put in the middle shifts every later number there.
Rows IoIo::exportRows(const QList<IoPoint>& points) {
  Rows rows;
  rows.reserve(points.size() + 1);
  rows.append(header());
  for (const IoPoint& p : points)
    rows.append({enumName(p.kind), p.aks, p.label, p.tag, p.anschluss, p.kabel, p.unit, enumName(p.status),
                 p.comment, yesNo(p.marked), yesNo(p.techWrite)});
  return rows;
}

QString IoIo::toCsv(const QList<IoPoint>& points) {
  return Csv::encode(exportRows(points));
}

QByteArray IoIo::toXlsx(const QList<IoPoint>& points, QString* error) {
  return XlsxWriter::write(exportRows(points), error);
}

QString IoIo::exportFileName(bool workbook, const QDateTime& at) {
  return QStringLiteral("IOs_%1.%2").arg(dateTimeStamp(at), extension(workbook));
}

// The name holds dateStamp where exportFileName holds dateTimeStamp, so two calls for the same day
// and format give the same name.
QString IoIo::shareFileName(bool workbook, const QDateTime& at) {
  return QStringLiteral("IOs_%1.%2").arg(dateStamp(at), extension(workbook));
}

std::optional<IoPoint> IoIo::pointFromRow(const QStringList& row, qsizetype index) {
  if (row.isEmpty()) return std::nullopt;
  auto cell = [&row](int column) {
    return column < row.size() ? SheetReader::trimCell(row[column]) : QString();
  };
  // Only the row with index 0 can be the header; a later row that starts with "kind" is read as a
  // point.
  if (index == 0 && cell(0).toLower() == QLatin1String("kind")) return std::nullopt;  // the header
  // A kind, unit or comment alone does not make a point: one of aks, label and tag must hold text.
  if (cell(1).isEmpty() && cell(2).isEmpty() && cell(3).isEmpty()) return std::nullopt;
  // A kind that is not recognised does not reject the row; it becomes digitalIn, as an unknown
  // status below becomes open.
  IoPoint point(newId(QStringLiteral("io_")) + QLatin1Char('_') + QString::number(index),
                enumFromName<IoKind>(cell(0)).value_or(IoKind::digitalIn));
  point.aks = cell(1);
  point.label = cell(2);
  point.tag = cell(3);
  point.anschluss = cell(4);
  point.kabel = cell(5);
  point.unit = cell(6);
  point.status = enumFromName<IoCheckStatus>(cell(7)).value_or(IoCheckStatus::open);
  point.comment = cell(8);
  point.marked = sheet_cells::parseFlag(cell(9));
  point.techWrite = sheet_cells::parseFlag(cell(10));
  return point;
}

}  // namespace velmora
