/*
 * Turns the six variable lists of the settings into one table and reads such a table back. The
 * first cell of a row names the list it belongs to, and all kinds share the same columns. Export
 * builds the rows once for both CSV and workbook output. Import reads and parses on a worker
 * thread without touching the settings, then adds the finished lists on the settings' thread, so a
 * read error adds nothing.
 */
#include "core/exchange/variable_io.h"

#include "core/exchange/csv.h"
#include "core/exchange/sheet_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "core/model/ids.h"
#include "core/model/number_text.h"
#include "core/store/settings_service.h"

#include <QPointer>
#include <QtConcurrent>

#include <cmath>

namespace velmora {
namespace {

// Positions of the cells in a row, in the same order as the keys in header(). Import goes by these
// positions and not by the header texts, so inserting or moving a column makes existing files read
// wrongly; a new one belongs at the end, in both places.
enum Column {
  kFunction,
  kName,
  kTag,
  kType,
  kUnit,
  kTechWrite,
  kMarked,
  kAks,
  kAnschluss,
  kStatus,
  kComment,
  kInverted,
  kOnValue,
  kOffValue,
  kDataType,
  kAuto,
  kHand1,
  kHand2,
  kOff,
  kModes,
  kKabel,
  kAckTag,
  kAckValue
};

// The row has its full length from the start, so the exporter can set cells by index; columns a
// kind does not use stay empty.
QStringList emptyRow(const char* kind) {
  QStringList row(VariableIo::kColumns);
  row[kFunction] = QString::fromLatin1(kind);
  return row;
}

QString yesNo(bool value) {
  return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// A word of its own instead of yes or no: parseRows() also looks for it in the techWrite column to
// recognise older rows.
QString marked(bool value) {
  return value ? QStringLiteral("marked") : QString();
}

// A decimal number, "," taken for "."; none when it is not one or not finite.
std::optional<double> realOf(const QString& text) {
  bool ok = false;
  // Works on a copy, as replace() changes the text in place. "1,5" gives 1.5, but "1.234,5"
  // becomes "1.234.5" and gives none.
  const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// A value outside the 64-bit range gives none, as does a text with decimals such as "2.0".
std::optional<qint64> integerOf(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  return ok ? std::optional(value) : std::nullopt;
}

bool isMarkedWord(const QString& text) {
  return text.compare(QLatin1String("marked"), Qt::CaseInsensitive) == 0;
}

}  // namespace

int ImportedVariables::count() const {
  return int(modes.size() + analog.size() + hvac.size() + saved.size() + faults.size() + ios.size());
}

const QStringList& VariableIo::header() {
  static const QStringList keys = {"function", "name",     "tag",       "type",   "unit",    "techWrite",
                                   "marked",   "aks",      "anschluss", "status", "comment", "inverted",
                                   "onValue",  "offValue", "dataType",  "auto",   "hand1",   "hand2",
                                   "off",      "modes",    "kabel",     "ackTag", "ackValue"};
  return keys;
}

QString VariableIo::numberText(double value) {
  // Whole numbers are written without decimals, 2.0 as "2". The bound keeps the cast well inside
  // the range of qint64; larger, fractional and non-finite values go to decimalText().
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
    return QString::number(qint64(value));
  QString text = decimalText(value);
  return text;
}

// Two modes with the values 32 and 2 become "AUTO=32;HAND 1 Ein=2", the form decodeModes() reads.
QString VariableIo::modesText(const QList<ModeOption>& modes) {
  QStringList parts;
  for (const ModeOption& mode : modes)
    parts.append(mode.label + QLatin1Char('=') + numberText(mode.numericValue()));
  return parts.join(QLatin1Char(';'));
}

QList<ModeOption> VariableIo::decodeModes(const QString& text) {
  QList<ModeOption> modes;
  for (const QString& raw : text.split(QLatin1Char(';'))) {
    const QString part = raw.trimmed();
    // The last "=" divides label and value, so a label may contain one: "A=B=3" is label "A=B"
    // with value 3.
    const qsizetype at = part.lastIndexOf(QLatin1Char('='));
    if (part.isEmpty() || at < 0) continue;
    const QString label = part.left(at).trimmed();
    const QString value = part.mid(at + 1).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    ModeOption mode;
    mode.label = label;
    // Integers are tried first, so "2" is kept as an integer and "2,5" as the real 2.5. A value
    // that is neither, or is missing after the "=", keeps the mode with 0.
    if (const auto integer = integerOf(value))
      mode.value = *integer;
    else if (const auto real = realOf(value))
      mode.value = *real;
    else
      mode.value = qint64{0};
    modes.append(mode);
  }
  return modes;
}

// Not the same words as sheet_cells::parseFlag(): "tech" and "monteur" count only here, "ja" and
// "x" only there.
bool VariableIo::isYesWord(const QString& text) {
  static const QStringList words = {"yes", "true", "1", "tech", "monteur"};
  return words.contains(text.trimmed().toLower());
}

// Ids are not written, so records read back carry new ones where parseRows() sets them.
Rows VariableIo::exportRows(const SettingsService& settings) {
  Rows rows = {header()};
  for (const ModeTag& mode : settings.modeTags().items()) {
    QStringList row = emptyRow("handauto");
    row[kName] = mode.label;
    row[kTag] = mode.tag;
    row[kTechWrite] = yesNo(mode.technicianWritable);
    row[kDataType] = mode.dataType.name();
    row[kModes] = modesText(mode.modes);
    rows.append(row);
  }
  for (const AnalogTag& analog : settings.analogTags().items()) {
    QStringList row = emptyRow("analog");
    row[kName] = analog.label;
    row[kTag] = analog.tag;
    row[kType] = analog.type.name();
    row[kUnit] = analog.unit;
    row[kTechWrite] = yesNo(analog.technicianWritable);
    rows.append(row);
  }
  for (const HvacSymbol& hvac : settings.hvac().items()) {
    QStringList row = emptyRow("hkls");
    row[kName] = hvac.label;
    row[kTag] = hvac.tag;
    row[kType] = enumName(hvac.icon);
    row[kTechWrite] = yesNo(hvac.technicianWritable);
    row[kOnValue] = numberText(hvac.onValue);
    row[kOffValue] = numberText(hvac.offValue);
    row[kDataType] = hvac.dataType.name();
    rows.append(row);
  }
  for (const SavedVariable& saved : settings.savedVars().items()) {
    QStringList row = emptyRow("saved");
    row[kName] = saved.name;
    row[kTag] = saved.tag;
    row[kType] = saved.type.name();
    row[kTechWrite] = yesNo(saved.technicianWritable);
    rows.append(row);
  }
  for (const Fault& fault : settings.faults().items()) {
    QStringList row = emptyRow("fault");
    row[kName] = fault.label;
    row[kTag] = fault.tag;
    // For faults the type column carries the category, and parseRows() takes it from there.
    row[kType] = fault.category;
    row[kMarked] = marked(fault.marked);
    row[kInverted] = yesNo(fault.inverted);
    row[kAckTag] = fault.ackTag;
    row[kAckValue] = QString::number(fault.ackValue);
    rows.append(row);
  }
  for (const IoPoint& io : settings.ioPoints().items()) {
    QStringList row = emptyRow("io");
    row[kName] = io.label;
    row[kTag] = io.tag;
    row[kType] = enumName(io.kind);
    row[kUnit] = io.unit;
    row[kTechWrite] = yesNo(io.techWrite);
    row[kMarked] = marked(io.marked);
    row[kAks] = io.plantId;
    row[kAnschluss] = io.terminal;
    row[kStatus] = enumName(io.status);
    row[kComment] = io.comment;
    row[kDataType] = io.dataType.name();
    row[kKabel] = io.cable;
    rows.append(row);
  }
  return rows;
}

QString VariableIo::toCsv(const SettingsService& settings) {
  return Csv::encode(exportRows(settings));
}

QByteArray VariableIo::toXlsx(const SettingsService& settings, QString* error) {
  return XlsxWriter::write(exportRows(settings), error);
}

// Needs nothing but the rows and the stamp, so it can run on a worker. A row of an unknown kind
// adds nothing, while an unreadable value in a known row falls back to a default and the row is
// kept.
ImportedVariables VariableIo::parseRows(const Rows& rows, qint64 stamp) {
  ImportedVariables out;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList& raw = rows[i];
    // The header is recognised by its first cell and only in the first row; without a header that
    // row is read as data.
    if (i == 0 && !raw.isEmpty() && SheetReader::trimCell(raw[0]).toLower() == QLatin1String("function"))
      continue;
    if (raw.isEmpty()) continue;
    // A column beyond the end of a short row reads as empty, so files with fewer columns take the
    // same defaults as blank cells.
    const auto cell = [&raw](int column) {
      return column < raw.size() ? SheetReader::trimCell(raw[column]) : QString();
    };
    const QString kind = cell(kFunction).toLower();
    // Kind and name are required; a row without a tag is still taken.
    if (kind.isEmpty() || cell(kName).isEmpty()) continue;
    // The row index makes ids differ within one import and the stamp is shared by all its rows:
    // stamp 1700 and row 3 give "1700_3". Skipped rows count too, so the numbers may have gaps.
    const QString id = QStringLiteral("%1_%2").arg(stamp).arg(i);
    // Older files kept the technician flag in "unit" and the marked flag in "techWrite".
    const bool techWrite =
        (isYesWord(cell(kTechWrite)) && !isMarkedWord(cell(kTechWrite))) || isYesWord(cell(kUnit));
    if (kind == QLatin1String("handauto") || kind == QLatin1String("hand/auto") ||
        kind == QLatin1String("mode")) {
      ModeTag mode;
      mode.id = id;
      mode.label = cell(kName);
      mode.tag = cell(kTag);
      const QString type = cell(kDataType).toUpper();
      static const QStringList kinds = {"DINT", "INT", "SINT", "REAL", "BOOL"};
      // An empty or unlisted type becomes DINT.
      mode.dataType = TagType::fromName(kinds.contains(type) ? type : QStringLiteral("DINT"));
      QList<ModeOption> modes;
      if (!cell(kModes).isEmpty()) {
        // The modes column wins; the four separate columns are looked at only when it is empty.
        modes = decodeModes(cell(kModes));
      } else if (!cell(kAuto).isEmpty() || !cell(kHand1).isEmpty() || !cell(kHand2).isEmpty() ||
                 !cell(kOff).isEmpty()) {
        // One filled column is enough to create all four modes, the others taking their fallback:
        // with only auto set to 5 the values are 5, 2, 1 and 16.
        const struct {
          const char* label;
          int column;
          qint64 fallback;
        } older[] = {{"AUTO", kAuto, 32},
                     {"HAND 1 Ein", kHand1, 2},
                     {"HAND 2 Ein", kHand2, 1},
                     {"HAND Aus", kOff, 16}};
        for (const auto& o : older)
          modes.append({QString::fromUtf8(o.label), integerOf(cell(o.column)).value_or(o.fallback)});
      }
      // The defaults also apply when the modes cell has text but no part with a "=".
      mode.modes = modes.isEmpty() ? ModeTag::defaultModes() : modes;
      mode.technicianWritable = techWrite;
      out.modes.append(mode);
    } else if (kind == QLatin1String("analog")) {
      AnalogTag analog;
      analog.id = id;
      analog.label = cell(kName);
      analog.tag = cell(kTag);
      analog.type = cell(kType).toUpper() == QLatin1String("DINT") ? DataType::doubleInt : DataType::real;
      analog.unit = cell(kUnit);
      analog.technicianWritable = techWrite;
      out.analog.append(analog);
    } else if (kind == QLatin1String("hkls") || kind == QLatin1String("hvac")) {
      HvacSymbol hvac;
      hvac.id = id;
      hvac.label = cell(kName);
      hvac.tag = cell(kTag);
      hvac.icon = enumFromName<HvacIcon>(cell(kType).toLower()).value_or(HvacIcon::fan);
      const QString type = cell(kDataType).toUpper();
      // INT and DINT both become the integer type; anything unknown, or an empty cell, becomes
      // boolean.
      hvac.dataType = type == QLatin1String("INT") || type == QLatin1String("DINT")
                          ? TagType(DataType::integer)
                      : type == QLatin1String("REAL") ? TagType(DataType::real)
                                                      : TagType(DataType::boolean);
      // The fallbacks apply only to cells that hold no number, so an explicit 0 is kept as the on
      // value.
      hvac.onValue = realOf(cell(kOnValue)).value_or(1.0);
      hvac.offValue = realOf(cell(kOffValue)).value_or(0.0);
      hvac.technicianWritable = techWrite;
      out.hvac.append(hvac);
    } else if (kind == QLatin1String("saved")) {
      SavedVariable saved;
      saved.name = cell(kName);
      saved.tag = cell(kTag);
      // The default is the reverse of the analog rows: only "REAL" gives real here, whereas there
      // only "DINT" gives doubleInt.
      saved.type = cell(kType).toUpper() == QLatin1String("REAL") ? DataType::real : DataType::doubleInt;
      saved.technicianWritable = techWrite;
      out.saved.append(saved);
    } else if (kind == QLatin1String("fault") || kind == QLatin1String("stoerung") ||
               kind == QString::fromUtf8("störung")) {
      Fault fault;
      fault.id = id;
      fault.label = cell(kName);
      fault.tag = cell(kTag);
      fault.category = cell(kType);
      fault.inverted = isYesWord(cell(kInverted));
      // Export writes "marked", but the yes words are accepted as well.
      fault.marked = isMarkedWord(cell(kMarked)) || isYesWord(cell(kMarked));
      fault.ackTag = cell(kAckTag);
      fault.ackValue = integerOf(cell(kAckValue)).value_or(1);
      out.faults.append(fault);
    } else if (kind == QLatin1String("io") || kind == QLatin1String("i/o")) {
      // Stays the kind when no name matches the type cell, whatever its case.
      IoKind ioKind = IoKind::digitalIn;
      for (const IoKind candidate : enumValues<IoKind>())
        if (enumName(candidate).compare(cell(kType), Qt::CaseInsensitive) == 0) ioKind = candidate;
      IoPoint io(id, ioKind, cell(kDataType));
      io.label = cell(kName);
      io.tag = cell(kTag);
      io.unit = cell(kUnit);
      io.plantId = cell(kAks);
      io.terminal = cell(kAnschluss);
      io.status = enumFromName<IoCheckStatus>(cell(kStatus)).value_or(IoCheckStatus::open);
      io.comment = cell(kComment);
      io.cable = cell(kKabel);
      // The word "marked" in the techWrite column shows the older layout. It sets the marked flag
      // and leaves techWrite false, whatever the unit cell says.
      const bool olderMarked = isMarkedWord(cell(kTechWrite));
      io.marked = olderMarked || isMarkedWord(cell(kMarked)) || isYesWord(cell(kMarked));
      io.techWrite = !olderMarked && techWrite;
      out.ios.append(io);
    }
  }
  return out;
}

QFuture<VariableImport> VariableIo::importFile(const QString& path, SettingsService* settings) {
  const qint64 stamp = uniqueMicrosStamp();
  // Becomes null when the settings object is destroyed while the file is being read, which the
  // continuation checks before using it.
  QPointer<SettingsService> target(settings);
  return QtConcurrent::run([path, stamp] {
           Rows rows;
           const QString error = SheetReader::readFile(path, [&rows](QStringList&& row) {
             rows.append(std::move(row));
             return true;
           });
           // Rows may have reached the sink before an error occurred; they are dropped here, so a
           // partly read file yields no records.
           return std::pair(error.isEmpty() ? parseRows(rows, stamp) : ImportedVariables(), error);
         })
      .then(settings, [target](const std::pair<ImportedVariables, QString>& read) {
        // With the settings gone and no read error, the outcome is 0 records and an empty error.
        if (!read.second.isEmpty() || !target) return VariableImport{0, read.second};
        const ImportedVariables& found = read.first;
        // One store change per list, after the whole file was read.
        if (!found.modes.isEmpty()) target->modeTags().add(found.modes);
        if (!found.analog.isEmpty()) target->analogTags().add(found.analog);
        if (!found.hvac.isEmpty()) target->hvac().add(found.hvac);
        if (!found.saved.isEmpty()) target->savedVars().add(found.saved);
        if (!found.faults.isEmpty()) target->faults().add(found.faults);
        if (!found.ios.isEmpty()) target->ioPoints().add(found.ios);
        return VariableImport{found.count(), {}};
      });
}

}  // namespace velmora
