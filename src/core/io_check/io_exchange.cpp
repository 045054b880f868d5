/*
 * Converts I/O points to table rows for export and reads table rows back into points. Both file
 * formats start from the same rows: exportRows builds them, and the CSV and workbook functions
 * only encode the result. Reading works on one row at a time and finds each value by its position,
 * not by its column title. The column order is therefore shared by header, exportRows and
 * pointFromRow, and a change to one has to be made in all three.
 */
#include "core/io_check/io_exchange.h"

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

// pointFromRow recognises this row by its first text alone. With a text other than "kind" there,
// an exported header would come back as a point, because its cells "aks", "label" and "tag" are
// not empty.
QStringList IoExchange::header() {
  return {QStringLiteral("kind"),   QStringLiteral("aks"),       QStringLiteral("label"),
          QStringLiteral("tag"),    QStringLiteral("anschluss"), QStringLiteral("kabel"),
          QStringLiteral("unit"),   QStringLiteral("status"),    QStringLiteral("comment"),
          QStringLiteral("marked"), QStringLiteral("techwrite")};
}

Rows IoExchange::exportRows(const QList<IoPoint>& points) {
  Rows rows;
  rows.reserve(points.size() + 1);
  rows.append(header());
  for (const IoPoint& p : points)
    rows.append({enumName(p.kind), p.plantId, p.label, p.tag, p.terminal, p.cable, p.unit, enumName(p.status),
                 p.comment, yesNo(p.marked), yesNo(p.techWrite)});
  return rows;
}

QString IoExchange::toCsv(const QList<IoPoint>& points) {
  return Csv::encode(exportRows(points));
}

QByteArray IoExchange::toXlsx(const QList<IoPoint>& points, QString* error) {
  return XlsxWriter::write(exportRows(points), error);
}

QString IoExchange::exportFileName(bool workbook, const QDateTime& at) {
  return QStringLiteral("IOs_%1.%2").arg(dateTimeStamp(at), extension(workbook));
}

QString IoExchange::shareFileName(bool workbook, const QDateTime& at) {
  return QStringLiteral("IOs_%1.%2").arg(dateStamp(at), extension(workbook));
}

std::optional<IoPoint> IoExchange::pointFromRow(const QStringList& row, qsizetype index) {
  if (row.isEmpty()) return std::nullopt;
  // A column past the end of the row reads as empty, so a row of three cells still gives a point,
  // with no tag and the status open.
  auto cell = [&row](int column) {
    return column < row.size() ? SheetReader::trimCell(row[column]) : QString();
  };
  if (index == 0 && cell(0).toLower() == QLatin1String("kind")) return std::nullopt;  // the header
  if (cell(1).isEmpty() && cell(2).isEmpty() && cell(3).isEmpty()) return std::nullopt;
  // The row index keeps the ids of one import apart even when newId returns the same text for two
  // rows.
  IoPoint point(newId(QStringLiteral("io_")) + QLatin1Char('_') + QString::number(index),
                enumFromName<IoKind>(cell(0)).value_or(IoKind::digitalIn));
  point.plantId = cell(1);
  point.label = cell(2);
  point.tag = cell(3);
  point.terminal = cell(4);
  point.cable = cell(5);
  point.unit = cell(6);
  point.status = enumFromName<IoCheckStatus>(cell(7)).value_or(IoCheckStatus::open);
  point.comment = cell(8);
  point.marked = sheet_cells::parseFlag(cell(9));
  point.techWrite = sheet_cells::parseFlag(cell(10));
  return point;
}

}  // namespace velmora
