// The fault table in CSV and xlsx: export, import of our own and foreign files, and failing files
// that add nothing.

#include "core/faults/fault_io.h"
#include "core/exchange/list_import.h"
#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"
#include "support/await.h"
#include "support/sheet_rows.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace velmora;

namespace {

// Reads a test file whole. The check is an EXPECT because gtest's ASSERT macros work only in
// functions that return void; a missing file is thus reported by name and the caller goes on with
// empty bytes.
QByteArray faultFixture(const QString& name) {
  QFile file(QStringLiteral(VELMORA_FIXTURES "/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

// Parses bytes in memory, without settings or a file name, so the caller has to say whether they
// are a workbook. Only the records are kept; tests that look at errors go through importFile.
QList<Fault> faultsIn(const QByteArray& bytes, bool workbook) {
  return ListImport::readBytes<Fault>(bytes, workbook, &FaultIo::faultFromRow, ListImport::kMaxEntries)
      .records;
}

// The id is fixed and carries the label, which lets the round trip tell an original from its
// imported copy.
Fault fault(const QString& label, const QString& tag) {
  Fault f;
  f.id = QStringLiteral("f_1_") + label;
  f.label = label;
  f.tag = tag;
  return f;
}

// Everything but the id, which an import always makes new.
Fault withoutId(Fault f) {
  f.id.clear();
  return f;
}

class FaultIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings hold a bare pointer to the store, so the store comes first, and the tests start
    // only once loading has finished.
    store = std::make_unique<KeyValueStore>(dir.filePath(QStringLiteral("store.sqlite3")));
    settings = std::make_unique<SettingsService>(store.get());
    settings->load();
    velmora::testing::awaitLoaded(*settings);
  }

  ImportOutcome importFile(const QString& path) {
    const QFuture<ImportOutcome> future =
        ListImport::importFile(path, settings->faults(), &FaultIo::faultFromRow);
    // qWaitFor keeps the event loop running, so that results delivered to this thread can arrive;
    // the import gets ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
    return future.result();
  }
  ImportOutcome importBytes(const QByteArray& bytes, bool workbook) {
    // The extension has to match the content, since importFile picks its reader by the file name.
    const QString path =
        dir.filePath(workbook ? QStringLiteral("import.xlsx") : QStringLiteral("import.csv"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Closing writes out what is still buffered; without it the import could read a file that is
    // cut short.
    out.close();
    return importFile(path);
  }

  // Members are destroyed in reverse order: the settings go before the store they point to, and
  // the directory is removed last, after the database in it is closed.
  QTemporaryDir dir;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<SettingsService> settings;
};

// Three faults that strain the format: a comma, an umlaut and quotes in labels, an empty label,
// and flags, limits and acknowledge values both set and left at their defaults.
QList<Fault> sampleFaults() {
  Fault digital = fault(QStringLiteral("Pumpe 1, Störung"), QStringLiteral("P1.Fault"));
  digital.category = QStringLiteral("Heizung");
  digital.marked = true;
  digital.ackTag = QStringLiteral("P1.Ack");
  digital.ackValue = 3;
  Fault inverted = fault(QStringLiteral("Sicherheitskette \"SK1\""), QStringLiteral("SK1.Ok"));
  inverted.inverted = true;
  Fault analog = fault(QString(), QStringLiteral("TT01.Value"));
  analog.analog = true;
  // A limit of 0.0 is a set limit. It has to come out as "0.0", while the missing limits of the
  // other two faults come out as empty cells.
  analog.min = 0.0;
  analog.max = 85.5;
  return {digital, inverted, analog};
}

}  // namespace

TEST(FaultIoExport, CsvHasTheTenColumnsQuotesOnlyWhereNeededAndCrLfAfterEveryRow) {
  const QString csv = FaultIo::toCsv(sampleFaults());
  // The comma puts the first label in quotes, and the quotes inside the second are doubled as
  // well. A fault without an acknowledge tag still writes its default value 1.
  EXPECT_EQ(csv, QStringLiteral("label,tag,category,inverted,analog,min,max,acktag,ackvalue,marked\r\n"
                                "\"Pumpe 1, Störung\",P1.Fault,Heizung,no,no,,,P1.Ack,3,yes\r\n"
                                "\"Sicherheitskette \"\"SK1\"\"\",SK1.Ok,,yes,no,,,,1,no\r\n"
                                ",TT01.Value,,no,yes,0.0,85.5,,1,no\r\n"));
}

TEST(FaultIoExport, WorkbookHoldsTheSameRowsAsTextCells) {
  const QByteArray xlsx = FaultIo::toXlsx(sampleFaults());
  ASSERT_FALSE(xlsx.isEmpty());
  const RowsResult read = velmora::testing::xlsxRows(xlsx);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  const Rows expected = FaultIo::exportRows(sampleFaults());
  ASSERT_EQ(read.rows.size(), expected.size());
  // Empty texts leave their cells empty; a row may end early.
  for (qsizetype i = 0; i < expected.size(); ++i)
    for (qsizetype c = 0; c < expected[i].size(); ++c)
      EXPECT_EQ(c < read.rows[i].size() ? read.rows[i][c] : QString(), expected[i][c]) << i << "," << c;
}

TEST_F(FaultIoTest, RoundTripAppendsCopiesWithNewIdsAfterTheExistingFaults) {
  const QList<Fault> faults = sampleFaults();
  settings->faults().add(faults);
  // The second pass imports on top of the first: the list grows from 3 to 6 and then to 9, and the
  // copies start at index 3 and then at 6.
  for (const bool workbook : {false, true}) {
    const QByteArray bytes = workbook ? FaultIo::toXlsx(faults) : FaultIo::toCsv(faults).toUtf8();
    const int before = int(settings->faults().size());
    const ImportOutcome result = importBytes(bytes, workbook);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.added, 3);
    const QList<Fault> all = settings->faults();
    ASSERT_EQ(all.size(), before + 3);
    for (int i = 0; i < 3; ++i) {
      const Fault& copy = all[before + i];
      EXPECT_EQ(withoutId(copy), withoutId(faults[i])) << workbook << " " << i;
      // The middle part of the id can't be known beforehand, so it is taken from the copy itself.
      // The last part is the row's index in the file: the header is row 0, so the three faults end
      // in 1, 2 and 3.
      EXPECT_EQ(copy.id, QStringLiteral("f_%1_%2").arg(copy.id.section(u'_', 1, 1)).arg(i + 1));
      EXPECT_NE(copy.id, faults[i].id);
    }
  }
  EXPECT_EQ(withoutId(settings->faults()[0]), withoutId(faults[0]));  // the originals stay as they were
}

TEST(FaultIoImport, ForeignTablesFollowTheCellRules) {
  // No header row: the first row is a fault; a row with only a tag counts, one with neither not.
  QList<Fault> faults = faultsIn(faultFixture(QStringLiteral("faults/no_header.csv")), false);
  ASSERT_EQ(faults.size(), 3);
  EXPECT_EQ(faults[0].label, QStringLiteral("Pumpe 1"));
  EXPECT_EQ(faults[0].category, QStringLiteral("Heizung"));
  EXPECT_TRUE(faults[0].id.endsWith(QStringLiteral("_0")));
  EXPECT_EQ(faults[1].tag, QStringLiteral("OnlyTag"));
  EXPECT_TRUE(faults[1].id.endsWith(QStringLiteral("_1")));
  EXPECT_EQ(faults[2].label, QStringLiteral("Label only"));
  EXPECT_EQ(faults[2].ackValue, 1);  // a short row: every missing cell is empty

  // Flags in every spelling, a comma decimal, a dash, a real acknowledge value.
  faults = faultsIn(faultFixture(QStringLiteral("faults/flags.csv")), false);
  ASSERT_EQ(faults.size(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(faults[i].inverted) << i;
  EXPECT_FALSE(faults[4].inverted);
  const Fault& d = faults[3];
  EXPECT_TRUE(d.analog);  // inverted is read even when analog is set
  EXPECT_EQ(d.min, 2.5);
  // This asks whether a limit is there at all; a limit of 0 would count as set and fail here.
  EXPECT_FALSE(d.max);
  EXPECT_EQ(d.ackTag, QStringLiteral("Ack"));
  EXPECT_EQ(d.ackValue, 1);
  EXPECT_TRUE(d.marked);
  EXPECT_FALSE(faults[4].min);
  EXPECT_EQ(faults[4].max, 100.0);
  EXPECT_EQ(faults[4].ackValue, 7);
  EXPECT_TRUE(faults[4].marked);

  // A workbook written by another program, without our header: its first row is data too.
  faults = faultsIn(faultFixture(QStringLiteral("xlsx/libreoffice_basic.xlsx")), true);
  ASSERT_EQ(faults.size(), 4);
  EXPECT_EQ(faults[0].label, QStringLiteral("Kind"));
  EXPECT_EQ(faults[2].tag, QStringLiteral("Temp, outside"));
  // Without a header the columns count by position, so the third one becomes the category, even
  // where it holds a number.
  EXPECT_EQ(faults[2].category, QStringLiteral("21.5"));
  // Four faults but a last index of 4: rows count from 0, and a row that yields no fault still
  // uses up its number.
  EXPECT_TRUE(faults[3].id.endsWith(QStringLiteral("_4")));
}

TEST_F(FaultIoTest, UnreadableFilesAddNothingAndSayWhy) {
  settings->faults().add(sampleFaults());
  const QString capitals = dir.filePath(QStringLiteral("STOERUNGEN.XLSX"));
  QFile out(capitals);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The same bytes import well as CSV in the test above, so the failure here comes from the name,
  // which selects the workbook reader in capitals too.
  out.write(faultFixture(QStringLiteral("faults/flags.csv")));  // CSV text behind a workbook name
  out.close();

  const QString fixtures = QStringLiteral(VELMORA_FIXTURES "/");
  for (const QString& path : {fixtures + QStringLiteral("faults/invalid_utf8.csv"),
                              fixtures + QStringLiteral("xlsx/truncated.xlsx"), capitals,
                              dir.filePath(QStringLiteral("missing.csv"))}) {
    const ImportOutcome result = importFile(path);
    EXPECT_FALSE(result.ok()) << path.toStdString();
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.added, 0);
    // The settings are shared by all four files, so a fault added by any of them would also show
    // in the later passes.
    EXPECT_EQ(settings->faults().size(), 3) << path.toStdString();
  }
}

// The counterpart to the capitals case above: here the content fits the name, and all three faults
// arrive.
TEST_F(FaultIoTest, ImportFileReadsAWorkbookByItsNameInAnyCase) {
  const QString path = dir.filePath(QStringLiteral("Export.XLSX"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(FaultIo::toXlsx(sampleFaults()));
  out.close();
  const ImportOutcome result = importFile(path);
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.added, 3);
}
