#pragma once

#include "core/exchange/packed_rows.h"
#include "core/model/plant.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// One cable number to write into the point at this position of the I/O list the match ran on.
struct CableAssignment {
  qsizetype index = 0;
  QString id;  // the point's id, for callers that address points by id
  QString cable;

  bool operator==(const CableAssignment&) const = default;
};

// The outcome of matching a cable list against the I/O list.
struct CableResult {
  QList<CableAssignment> assignments;  // in list order
  int skipped = 0;                     // points that matched but kept their cable number
  QStringList unmatched;               // cable numbers no point took, sorted, each once
  QString error;                       // empty on success, else why nothing was matched

  bool ok() const { return error.isEmpty(); }
  int assigned() const { return int(assignments.size()); }
  // The result line of the cable dialog, German in both languages:
  // "{assigned} Kabelnummern zugeordnet · {unmatched} Kabel ohne Treffer[ · {skipped} übersprungen]".
  QString message() const;
};

// Assigns cable numbers from a planner's cable list (one row per cable: a designation and a remark
// naming the device) to the I/O points whose label equals a row's remark. Rows come from
// ListImport::readTable; nothing here writes the store, and a match may run on any thread.
class CableMatcher {
  Q_DECLARE_TR_FUNCTIONS(velmora::CableMatcher)
 public:
  // The header row of a planner's list, counted from 1.
  static constexpr int kDefaultHeaderRow = 6;
  // "1W" followed by digits.
  static QString defaultPattern();
  // The pattern field's trimmed text, or the default pattern when that is empty.
  static QString patternOrDefault(const QString& field);

  // Trimmed, every run of white space one blank, lower-cased: how remarks and labels are compared.
  static QString norm(const QString& text);

  // For every row from firstDataRow on (rows and columns from 0; a short row gives "" for a missing
  // cell) the first match of the pattern in the cable cell is the row's cable number; a row without
  // a match, or whose match is empty, is ignored. The first row with a given remark wins. Every
  // point whose label matches a remark gets that row's number, unless it has a cable number already
  // and overwrite is off (then it counts as skipped). An invalid pattern matches nothing and says why.
  static CableResult match(const PackedRows& rows, const QList<IoPoint>& points, int remarkColumn,
                           int cableColumn, int firstDataRow, bool overwrite, const QString& pattern);

  // Row number n of the file, counted from 1; empty when n lies outside the file.
  static QStringList headerRow(const PackedRows& rows, int number);
  // The first header cell that reads "Kabelbezeichnung" (in norm form, as part of the text), else 0.
  static int guessCableColumn(const QStringList& header);
  // The first header cell that reads "Bemerkung"; else column I when the header reaches it, else 0.
  static int guessRemarkColumn(const QStringList& header);
  // A spreadsheet's column name: 0 is A, 25 Z, 26 AA, 27 AB.
  static QString columnLetters(int column);
  // A column as the dialog offers it: "{letters}: {header text}", "{letters}: (leer)" when empty.
  static QString columnChoice(int column, const QString& headerText);
};

}  // namespace velmora
