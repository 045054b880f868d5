/*
 * Turns faults into rows of ten texts and such rows back into faults. The CSV and the xlsx output
 * both take their rows from exportRows, so they carry the same cells. Reading goes by position and
 * not by header names, so the column order in header, exportRows and faultFromRow must change
 * together.
 */
#include "core/faults/fault_io.h"

#include "core/exchange/csv.h"
#include "core/exchange/sheet_cells.h"
#include "core/exchange/sheet_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "core/model/ids.h"

namespace velmora {

using sheet_cells::formatNumber;
using sheet_cells::parseFlag;
using sheet_cells::parseInteger;
using sheet_cells::parseNumber;

namespace {

QString yesNo(bool flag) {
  return flag ? QStringLiteral("yes") : QStringLiteral("no");
}

QString limitText(const std::optional<double>& limit) {
  return limit ? formatNumber(*limit) : QString();
}

}  // namespace

QStringList FaultIo::header() {
  return {QStringLiteral("label"),    QStringLiteral("tag"),    QStringLiteral("category"),
          QStringLiteral("inverted"), QStringLiteral("analog"), QStringLiteral("min"),
          QStringLiteral("max"),      QStringLiteral("acktag"), QStringLiteral("ackvalue"),
          QStringLiteral("marked")};
}

Rows FaultIo::exportRows(const QList<Fault>& faults) {
  Rows rows;
  rows.reserve(faults.size() + 1);
  rows.append(header());
  for (const Fault& f : faults)
    rows.append({f.label, f.tag, f.category, yesNo(f.inverted), yesNo(f.analog), limitText(f.min),
                 limitText(f.max), f.ackTag, QString::number(f.ackValue), yesNo(f.marked)});
  return rows;
}

QString FaultIo::toCsv(const QList<Fault>& faults) {
  return Csv::encode(exportRows(faults)) + QStringLiteral("\r\n");
}

QByteArray FaultIo::toXlsx(const QList<Fault>& faults, QString* error) {
  return XlsxWriter::write(exportRows(faults), error);
}

std::optional<Fault> FaultIo::faultFromRow(const QStringList& row, qsizetype index) {
  if (row.isEmpty()) return std::nullopt;
  // A short row reads as if its missing columns were empty: with three cells, cell(3) to cell(9)
  // give empty texts instead of an access past the end.
  auto cell = [&row](int column) {
    return column < row.size() ? SheetReader::trimCell(row[column]) : QString();
  };
  // Only row 0 can be the header, in any letter case; a later fault labelled "label" is kept.
  if (index == 0 && cell(0).toLower() == QLatin1String("label")) return std::nullopt;  // the header
  Fault fault;
  fault.label = cell(0);
  fault.tag = cell(1);
  if (fault.label.isEmpty() && fault.tag.isEmpty()) return std::nullopt;
  // The row index keeps the ids of one import apart even if newId gave the same text for two rows.
  fault.id = newId(QStringLiteral("f_")) + QLatin1Char('_') + QString::number(index);
  fault.category = cell(2);
  fault.inverted = parseFlag(cell(3));
  fault.analog = parseFlag(cell(4));
  fault.min = parseNumber(cell(5));
  fault.max = parseNumber(cell(6));
  fault.ackTag = cell(7);
  fault.ackValue = parseInteger(cell(8)).value_or(1);
  fault.marked = parseFlag(cell(9));
  return fault;
}

}  // namespace velmora
