#pragma once

#include "core/exchange/rows_result.h"
#include "core/model/plant.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class SettingsService;

// The records a variables table holds, list by list, in file order.
struct ImportedVariables {
  QList<ModeTag> modes;
  QList<AnalogTag> analog;
  QList<HvacSymbol> hvac;
  QList<SavedVariable> saved;
  QList<Fault> faults;
  QList<IoPoint> ios;
  int count() const;
};

// What an import did: how many records were added, or why the file could not be read (then none
// were).
struct VariableImport {
  int added = 0;
  QString error;
};

// All plant variable lists of a project in one table of 23 columns, the kind of each row in its
// first column: mode selectors, analog signals, HVAC components, saved variables, faults and I/O
// points. Numbers are written and read with a decimal point whatever the language, and a number
// that is not finite is never taken.
class VariableIo {
 public:
  static constexpr int kColumns = 23;
  static const QStringList& header();

  // The header row, then every list's rows in store order.
  static Rows exportRows(const SettingsService& settings);
  static QString toCsv(const SettingsService& settings);
  static QByteArray toXlsx(const SettingsService& settings, QString* error = nullptr);

  // The records of a table's rows (a header row, when present, is passed over). New records get
  // the id "{stamp}_{i}", i counting every row of the file from 0.
  static ImportedVariables parseRows(const Rows& rows, qint64 stamp);
  // Reads and parses the file on a worker; then appends the records, each list in one change.
  static QFuture<VariableImport> importFile(const QString& path, SettingsService* settings);

  // "AUTO=32;HAND 1 Ein=2;…" and back (split at the last "=", a decimal comma taken for a point).
  static QString modesText(const QList<ModeOption>& modes);
  static QList<ModeOption> decodeModes(const QString& text);
  // A whole value as an integer ("1"), any other in its shortest decimal form ("0.5").
  static QString numberText(double value);
  static bool isYesWord(const QString& text);
};

}  // namespace velmora
