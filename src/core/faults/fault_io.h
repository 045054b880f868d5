#pragma once

#include "core/exchange/rows_result.h"
#include "core/model/plant.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The fault definitions as a spreadsheet table, in CSV and xlsx, and the import of such tables.
//
// The table has a header row and one row per fault with ten columns: label, tag, category,
// inverted, analog, min, max, acktag, ackvalue, marked. Flags are written "yes"/"no", limits in
// their shortest form with at least one decimal (empty when missing), the acknowledge value always.
//
// An import (ListImport with faultFromRow) appends the faults it finds, in file order, with new ids
// "f_{micros}_{row}"; it never
// changes or matches existing faults. Cells it cannot understand give empty texts, missing limits,
// acknowledge value 1 and false flags; only an unreadable file (also invalid UTF-8 in a CSV file or
// a broken workbook) is an error, and then nothing is added.
class FaultIo {
  Q_DECLARE_TR_FUNCTIONS(velmora::FaultIo)
 public:
  static QStringList header();
  // The header row, then one row of ten texts per fault.
  static Rows exportRows(const QList<Fault>& faults);
  // "," between fields, quotes only where needed, CR LF after every row.
  static QString toCsv(const QList<Fault>& faults);
  // A workbook with the rows on its default sheet, every cell a text cell; empty bytes when it
  // could not be made (the reason in *error when given). Blocking: call it off the UI thread.
  static QByteArray toXlsx(const QList<Fault>& faults, QString* error = nullptr);

  // The fault of one row (index from 0 in file order), none for the header row (a first row whose
  // first cell is "label") and rows without label and tag; imports take the rows of a file one at
  // a time through it.
  static std::optional<Fault> faultFromRow(const QStringList& row, qsizetype index);
};

}  // namespace velmora
