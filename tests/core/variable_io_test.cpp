// The variables table: every list exported in one table and read back as new records, the older
// layouts and aliases, the mode text, numbers with a decimal point in any language, and a file that
// cannot be read adding nothing.

#include "core/exchange/variable_io.h"
#include "core/exchange/csv.h"
#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace velmora;

namespace {

// Takes the variables table through a full round trip against a settings service whose store lives
// in a temporary directory. SetUp loads the settings and empties the lists, so a test starts from
// zero records and can count what an import adds. Records go out through exportRows, toCsv or
// toXlsx and come back from a file through importFile; the older layouts go straight to parseRows
// as rows built by row(). Cells are addressed by column number, so the expectations depend on the
// column order.
class VariableIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_settings.load();
    velmora::testing::awaitLoaded(m_settings);
    m_settings.clearAllVariables();  // a new project starts with an example mode selector
  }
  // The QFile closes when it goes out of scope, so the returned path names a complete file that an
  // import can read. A failed open is reported with EXPECT because ASSERT cannot return from a
  // function with a value.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // The order matters: the store's path comes from the directory, and the settings hold a pointer
  // to the store. Destruction runs in reverse, so the directory is removed last.
  QTemporaryDir m_dir;
  KeyValueStore m_store{m_dir.filePath("store.sqlite3")};
  SettingsService m_settings{&m_store};
};

// Builds a full-width row from the few cells a case needs; the others stay empty strings. A column
// must be below kColumns, and the text is decoded as UTF-8 for the umlauts.
QStringList row(std::initializer_list<std::pair<int, const char*>> cells) {
  QStringList out(VariableIo::kColumns);
  for (const auto& [column, text] : cells) out[column] = QString::fromUtf8(text);
  return out;
}

}  // namespace

TEST_F(VariableIoTest, AnEmptyProjectIsTheHeaderAlone) {
  const Rows rows = VariableIo::exportRows(m_settings);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].size(), 23);
  EXPECT_EQ(rows[0].first(), "function");
  EXPECT_EQ(rows[0].last(), "ackValue");
}

TEST_F(VariableIoTest, ExportThenImportDoublesEveryListWithNewIds) {
  // Text formatted by this locale would show 0.5 as "0,5"; column 12 must still read "0.5".
  QLocale::setDefault(QLocale(QLocale::German));  // numbers keep their point whatever the language
  ModeTag mode;
  mode.id = "m1";
  mode.label = "Pumpe";
  mode.tag = "P1.Mode";
  mode.technicianWritable = true;
  m_settings.modeTags().add(mode);
  HvacSymbol hvac;
  hvac.id = "h1";
  hvac.label = "Klappe";
  hvac.icon = HvacIcon::damper;
  hvac.dataType = DataType::real;
  hvac.onValue = 0.5;
  hvac.offValue = 0;
  m_settings.hvac().add(hvac);
  m_settings.savedVars().add(SavedVariable{"Soll", "SP", DataType::boolean, false});
  Fault fault;
  fault.id = "f1";
  fault.label = "Störung";
  fault.tag = "Alarm";
  fault.marked = true;
  fault.ackValue = 7;
  m_settings.faults().add(fault);
  IoPoint io("io1", IoKind::analogIn);
  io.label = "Vorlauf";
  io.terminal = "X1:3";
  io.status = IoCheckStatus::notPresent;
  m_settings.ioPoints().add(io);

  const Rows rows = VariableIo::exportRows(m_settings);
  ASSERT_EQ(rows.size(), 6);
  // No modes were set above, so this is the default list as name=value pairs joined by semicolons.
  // The import has to turn it back into the same list.
  EXPECT_EQ(rows[1][19], "AUTO=32;HAND 1 Ein=2;HAND 2 Ein=1;HAND Aus=16");
  EXPECT_EQ(rows[1][5], "yes");
  EXPECT_EQ(rows[2][12], "0.5");
  EXPECT_EQ(rows[2][13], "0");
  EXPECT_EQ(rows[2][3], "damper");
  EXPECT_EQ(rows[3][3], "BOOL");
  EXPECT_EQ(rows[4][6], "marked");
  EXPECT_EQ(rows[4][22], "7");
  EXPECT_EQ(rows[4][5], "");  // a fault has no technician flag
  EXPECT_EQ(rows[5][3], "analogIn");
  EXPECT_EQ(rows[5][9], "notPresent");

  const QString csv = write("vars.csv", VariableIo::toCsv(m_settings).toUtf8());
  const VariableImport result = velmora::testing::await(VariableIo::importFile(csv, &m_settings));
  // The default locale is process-wide, so it is put back before the next ASSERT, which leaves the
  // test when it fails.
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(result.added, 5);
  // Imported records are appended: index 0 is the original, index 1 the copy read from the CSV.
  ASSERT_EQ(m_settings.modeTags().size(), 2);
  EXPECT_NE(m_settings.modeTags()[1].id, "m1");
  EXPECT_EQ(m_settings.modeTags()[1].modes, ModeTag::defaultModes());
  EXPECT_TRUE(m_settings.modeTags()[1].technicianWritable);
  EXPECT_EQ(m_settings.hvac()[1].onValue, 0.5);
  EXPECT_EQ(m_settings.hvac()[1].icon, HvacIcon::damper);
  EXPECT_EQ(m_settings.savedVars()[1].type, TagType(DataType::doubleInt));  // BOOL comes back as DINT
  EXPECT_TRUE(m_settings.faults()[1].marked);
  EXPECT_EQ(m_settings.faults()[1].ackValue, 7);
  EXPECT_EQ(m_settings.ioPoints()[1].terminal, "X1:3");
  EXPECT_EQ(m_settings.ioPoints()[1].status, IoCheckStatus::notPresent);

  // The workbook gives the same.
  const QString xlsx = write("vars.xlsx", VariableIo::toXlsx(m_settings));
  // The CSV import doubled the five records to ten before this workbook was exported, so reading
  // it adds ten, not five.
  EXPECT_EQ(velmora::testing::await(VariableIo::importFile(xlsx, &m_settings)).added, 10);
}

TEST_F(VariableIoTest, OlderLayoutsAliasesAndNumbersWithACommaAreRead) {
  const Rows rows = {
      row({{0, "mode"}, {1, "Kessel"}, {19, "Auto=1; Hand=2,5"}}),
      row({{0, "Hand/Auto"}, {1, "Alt"}, {15, "40"}, {16, "x"}, {14, "sint"}}),
      row({{0, "hvac"}, {1, "Register"}, {12, "1,5"}, {13, "nan"}, {14, "dint"}, {3, "heater"}}),
      row({{0, "i/o"}, {1, "Ventil"}, {3, "DigitalOut"}, {5, "marked"}, {4, "yes"}}),
      row({{0, "io"}, {1, "Fühler"}, {3, "tempIn"}, {6, "1"}, {5, "Monteur"}, {9, "Checked"}}),
      row({{0, "störung"}, {1, "Alarm"}, {11, "true"}, {22, "zwei"}}),
      row({{0, "analog"}, {1, "Temp"}, {3, "dint"}, {4, "tech"}}),
      row({{0, "saved"}}),              // no name
      row({{0, "unknown"}, {1, "X"}}),  // no such kind
      QStringList(),
  };
  const ImportedVariables found = VariableIo::parseRows(rows, 1234);  // no header: read from the first row
  ASSERT_EQ(found.modes.size(), 2);
  EXPECT_EQ(found.modes[0].id, "1234_0");
  ASSERT_EQ(found.modes[0].modes.size(), 2);
  // The 1 is kept as an integer and "2,5" as the floating-point 2.5; the blank after the semicolon
  // does not become part of the name "Hand".
  EXPECT_EQ(found.modes[0].modes[0], (ModeOption{"Auto", qint64{1}}));
  EXPECT_EQ(found.modes[0].modes[1], (ModeOption{"Hand", 2.5}));
  EXPECT_EQ(found.modes[1].dataType, TagType(DataType::shortInt));
  // This row has nothing in column 19, so its modes come from the single-value columns: 40 from
  // column 15, and column 16 for the next mode.
  EXPECT_EQ(found.modes[1].modes[0].value, ModeValue(qint64{40}));
  EXPECT_EQ(found.modes[1].modes[1].value, ModeValue(qint64{2}));  // not a number: its default
  ASSERT_EQ(found.hvac.size(), 1);
  EXPECT_EQ(found.hvac[0].onValue, 1.5);
  EXPECT_EQ(found.hvac[0].offValue, 0.0);  // not finite: the default
  EXPECT_EQ(found.hvac[0].dataType, TagType(DataType::integer));
  EXPECT_EQ(found.hvac[0].icon, HvacIcon::heater);
  ASSERT_EQ(found.ios.size(), 2);
  EXPECT_EQ(found.ios[0].kind, IoKind::digitalOut);
  // The row leaves column 14 empty, so BOOL does not come from a type cell.
  EXPECT_EQ(found.ios[0].dataType.name(), "BOOL");
  EXPECT_TRUE(found.ios[0].marked);  // the older layout's marked flag in "techWrite"
  EXPECT_FALSE(found.ios[0].techWrite);
  EXPECT_TRUE(found.ios[1].marked);
  EXPECT_TRUE(found.ios[1].techWrite);
  EXPECT_EQ(found.ios[1].status, IoCheckStatus::open);  // the name must match exactly
  ASSERT_EQ(found.faults.size(), 1);
  EXPECT_TRUE(found.faults[0].inverted);
  EXPECT_EQ(found.faults[0].ackValue, 1);
  ASSERT_EQ(found.analog.size(), 1);
  EXPECT_EQ(found.analog[0].type, TagType(DataType::doubleInt));
  EXPECT_TRUE(found.analog[0].technicianWritable);  // the older layout's flag in "unit"
  // Two modes, one HVAC symbol, two I/O points, one fault and one analog value; the last three
  // rows add nothing and do not stop the parse.
  EXPECT_EQ(found.count(), 7);
}

TEST_F(VariableIoTest, AFileThatCannotBeReadAddsNothing) {
  const VariableImport missing =
      velmora::testing::await(VariableIo::importFile(m_dir.filePath("fehlt.csv"), &m_settings));
  EXPECT_FALSE(missing.error.isEmpty());
  EXPECT_EQ(missing.added, 0);
  // This file opens, unlike the missing one, so the failure has to come from reading its content
  // as a workbook.
  const QString broken = write("kaputt.xlsx", "PK not a workbook");
  const VariableImport result = velmora::testing::await(VariableIo::importFile(broken, &m_settings));
  EXPECT_FALSE(result.error.isEmpty());
  EXPECT_TRUE(m_settings.modeTags().isEmpty());
  EXPECT_TRUE(m_settings.ioPoints().isEmpty());
}
