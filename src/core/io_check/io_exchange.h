#pragma once

#include "core/exchange/rows_result.h"
#include "core/model/plant.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The I/O list as a spreadsheet table, in CSV and xlsx, and the reading of such tables.
//
// The table has a header row and one row per point with eleven columns: kind, plantId, label, tag,
// terminal, cable, unit, status, comment, marked, techwrite. Kind and status are written by
// their names, flags "yes"/"no". Data types, photos and ids are not exchanged.
//
// An import (ListImport with pointFromRow) makes new points with ids "io_{micros}_{row}" and the
// default data type of their kind; it never changes or matches existing points. Unknown kinds and
// statuses read as digitalIn and open; only an unreadable file (a broken workbook, CSV text that is
// not UTF-8) is an error, and then no point is added.
class IoExchange {
 public:
  static QStringList header();
  // The header row, then one row of eleven texts per point.
  static Rows exportRows(const QList<IoPoint>& points);
  // "," between fields, CR LF between rows, quotes only where needed.
  static QString toCsv(const QList<IoPoint>& points);
  // A workbook with the rows on its default sheet "Sheet1", every cell a text cell; empty bytes
  // when it could not be made (the reason in *error when given). Blocking: call it off the UI thread.
  static QByteArray toXlsx(const QList<IoPoint>& points, QString* error = nullptr);
  // The export file's name: "IOs_2026-03-01T14-05-09.xlsx" (or ".csv"), local time.
  static QString exportFileName(bool workbook, const QDateTime& at = QDateTime::currentDateTime());
  // The shared file's name: "IOs_2026-03-01.xlsx" (or ".csv"), local date.
  static QString shareFileName(bool workbook, const QDateTime& at = QDateTime::currentDateTime());

  // The point of one row (index from 0 in file order): none for an empty row, for the header
  // (a first row whose first cell reads "kind" in any case) and for a row without label, tag and AKS.
  static std::optional<IoPoint> pointFromRow(const QStringList& row, qsizetype index);
};

}  // namespace velmora
