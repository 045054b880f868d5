// The I/O table in CSV and xlsx: the export, round trips, files written by other programs and
// files that cannot be read.

#include "core/exchange/list_import.h"
#include "core/io_check/io_exchange.h"

#include "core/exchange/xlsx_writer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

using namespace velmora;

namespace {

using IosRead = ImportRead<IoPoint>;

IosRead readBytes(const QByteArray& bytes, bool workbook) {
  return ListImport::readBytes<IoPoint>(bytes, workbook, &IoExchange::pointFromRow, ListImport::kMaxEntries);
}

IosRead readFile(const QString& path) {
  return ListImport::readFile<IoPoint>(path, &IoExchange::pointFromRow, ListImport::kMaxEntries);
}

QString fixturePath(const char* name) {
  return QStringLiteral(VELMORA_FIXTURES "/") + QString::fromLatin1(name);
}

QList<IoPoint> samplePoints() {
  IoPoint pump(QStringLiteral("io_1"), IoKind::digitalOut, QStringLiteral("SINT"));
  pump.plantId = QStringLiteral("HK1.P01");
  pump.label = QStringLiteral("Pumpe 1, Betrieb");
  pump.tag = QStringLiteral("Program:HK1.P01_Run");
  pump.terminal = QStringLiteral("X1:12");
  pump.cable = QStringLiteral("1W123");
  pump.status = IoCheckStatus::checked;
  pump.comment = QStringLiteral("Drehrichtung \"rechts\"\nok");
  pump.marked = true;
  pump.techWrite = true;
  pump.photos = {QStringLiteral("iVBORw0KGgo=")};
  IoPoint temp(QStringLiteral("io_2"), IoKind::tempIn, QStringLiteral("DINT"));
  temp.label = QStringLiteral("Vorlauf");
  temp.tag = QStringLiteral("TT01");
  temp.unit = QStringLiteral("°C");
  temp.status = IoCheckStatus::problem;
  IoPoint valve(QStringLiteral("io_3"), IoKind::analogOut);
  valve.plantId = QStringLiteral("HK1.Y01");
  valve.status = IoCheckStatus::notPresent;
  return {pump, temp, valve};
}

// What a read gives back of a point: everything but the id, with the kind's data type and no photos.
IoPoint asRead(const IoPoint& point, const QString& id) {
  IoPoint p(id, point.kind);
  p.plantId = point.plantId;
  p.label = point.label;
  p.tag = point.tag;
  p.terminal = point.terminal;
  p.cable = point.cable;
  p.unit = point.unit;
  p.status = point.status;
  p.comment = point.comment;
  p.marked = point.marked;
  p.techWrite = point.techWrite;
  return p;
}

}  // namespace

TEST(IoIoExport, CsvHasTheElevenColumnsAndQuotesOnlyWhereNeeded) {
  EXPECT_EQ(IoExchange::toCsv(samplePoints()),
            QStringLiteral("kind,aks,label,tag,anschluss,kabel,unit,status,comment,marked,techwrite\r\n"
                           "digitalOut,HK1.P01,\"Pumpe 1, Betrieb\",Program:HK1.P01_Run,X1:12,1W123,,checked,"
                           "\"Drehrichtung \"\"rechts\"\"\nok\",yes,yes\r\n"
                           "tempIn,,Vorlauf,TT01,,,°C,problem,,no,no\r\n"
                           "analogOut,HK1.Y01,,,,,,notPresent,,no,no"));
}

TEST(IoIoExport, FileNamesCarryTheLocalTime) {
  const QDateTime at(QDate(2026, 3, 1), QTime(14, 5, 9));
  EXPECT_EQ(IoExchange::exportFileName(false, at), QStringLiteral("IOs_2026-03-01T14-05-09.csv"));
  EXPECT_EQ(IoExchange::exportFileName(true, at), QStringLiteral("IOs_2026-03-01T14-05-09.xlsx"));
  EXPECT_EQ(IoExchange::shareFileName(true, at), QStringLiteral("IOs_2026-03-01.xlsx"));
}

TEST(IoIoRead, RoundTripsGiveNewPointsWithEveryExchangedField) {
  const QList<IoPoint> points = samplePoints();
  for (const bool workbook : {false, true}) {
    QString error;
    const QByteArray bytes =
        workbook ? IoExchange::toXlsx(points, &error) : IoExchange::toCsv(points).toUtf8();
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const IosRead read = readBytes(bytes, workbook);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.records.size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
      const IoPoint& got = read.records[i];
      EXPECT_TRUE(got.id.startsWith(QStringLiteral("io_")));
      EXPECT_TRUE(got.id.endsWith(QStringLiteral("_%1").arg(i + 1))) << got.id.toStdString();
      // Data types fall back to the kind's default (SINT → BOOL, DINT → REAL); photos stay behind.
      EXPECT_EQ(got, asRead(points[i], got.id)) << "workbook " << workbook << ", point " << i;
    }
  }
}

TEST(IoIoRead, ForeignTablesFollowTheCellRules) {
  // Saved by a spreadsheet program: a byte order mark, a header in other case with blanks, quoted
  // fields, LF line ends, a kind in the wrong case, flags in other spellings, short and empty rows.
  const QByteArray csv =
      "\xEF\xBB\xBF Kind ;,AKS,Label,Tag,Anschluss,Kabel,Unit,Status,Comment,Marked,Techwrite\n"
      "digitalOut,\"A, 1\",\"Pumpe \"\"Nord\"\"\",P1,,,,checked,,X,Ja\n"
      "DigitalOut,,Ventil,Y1,,,,Checked,,nein,0\n"
      "\n"
      "analogIn,  HK2.B01  \n"
      "tempIn,,,,X2:1,1W9,K,problem,nur Klemme,x,x\n";
  IosRead read = readBytes(csv, false);
  ASSERT_TRUE(read.ok());
  // " Kind ;" is no header: its first row becomes a point of unknown kind.
  ASSERT_EQ(read.records.size(), 4);
  EXPECT_EQ(read.records[0].plantId, QStringLiteral("AKS"));
  EXPECT_EQ(read.records[0].kind, IoKind::digitalIn);

  read = readBytes(QByteArray(csv).replace(" Kind ;", " Kind "), false);
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.records.size(), 3);
  const IoPoint& pump = read.records[0];
  EXPECT_EQ(pump.kind, IoKind::digitalOut);
  EXPECT_EQ(pump.plantId, QStringLiteral("A, 1"));
  EXPECT_EQ(pump.label, QStringLiteral("Pumpe \"Nord\""));
  EXPECT_EQ(pump.status, IoCheckStatus::checked);
  EXPECT_TRUE(pump.marked);
  EXPECT_TRUE(pump.techWrite);
  EXPECT_EQ(pump.dataType, DataType::boolean);
  const IoPoint& valve = read.records[1];
  EXPECT_EQ(valve.kind, IoKind::digitalIn);      // names are compared exactly
  EXPECT_EQ(valve.status, IoCheckStatus::open);  // likewise
  EXPECT_FALSE(valve.marked);
  const IoPoint& sensor = read.records[2];  // a row with only an AKS code counts; its cells are trimmed
  EXPECT_EQ(sensor.plantId, QStringLiteral("HK2.B01"));
  EXPECT_TRUE(sensor.label.isEmpty() && sensor.tag.isEmpty());
  EXPECT_EQ(sensor.dataType, DataType::real);
  EXPECT_TRUE(sensor.id.endsWith(QStringLiteral("_4")));  // row positions count the empty line

  // A workbook saved by LibreOffice Calc from CSV: header "Kind", quoted text, an empty row.
  read = readFile(fixturePath("xlsx/libreoffice_basic.xlsx"));
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  ASSERT_EQ(read.records.size(), 3);
  EXPECT_EQ(read.records[1].kind, IoKind::analogIn);
  EXPECT_EQ(read.records[1].plantId, QStringLiteral("Temp, outside"));
  EXPECT_EQ(read.records[1].label, QStringLiteral("21.5"));
  EXPECT_EQ(read.records[2].kind, IoKind::tempIn);
  EXPECT_EQ(read.records[2].plantId, QStringLiteral("Übersicht \"A\""));
  EXPECT_TRUE(read.records[2].id.endsWith(QStringLiteral("_4")));

  // One written by openpyxl, without our header: its first row is a point too; numbers and booleans
  // read as their texts.
  read = readFile(fixturePath("xlsx/openpyxl_basic.xlsx"));
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  ASSERT_EQ(read.records.size(), 4);
  EXPECT_EQ(read.records[0].plantId, QStringLiteral("Value"));
  EXPECT_EQ(read.records[1].label, QStringLiteral("true"));
  EXPECT_EQ(read.records[3].plantId, QStringLiteral("Umlaut äöü & <tag>"));
  EXPECT_EQ(read.records[3].terminal, QStringLiteral("0.1"));
}

TEST(IoIoRead, AnUnreadableFileGivesNoPointsAndSaysWhy) {
  QTemporaryDir dir;
  const QString disguised = dir.filePath(QStringLiteral("IOS.XLSX"));  // CSV text behind a workbook name
  QFile out(disguised);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(IoExchange::toCsv(samplePoints()).toUtf8());
  out.close();
  const QString brokenLate = dir.filePath(QStringLiteral("late.csv"));  // good rows, then bad bytes
  QFile late(brokenLate);
  ASSERT_TRUE(late.open(QIODevice::WriteOnly));
  late.write(IoExchange::toCsv(samplePoints()).toUtf8() +
             "\r\ndigitalIn,K\xFC"
             "hler\r\n");
  late.close();

  for (const QString& path : {fixturePath("faults/invalid_utf8.csv"), fixturePath("xlsx/truncated.xlsx"),
                              disguised, brokenLate, dir.filePath(QStringLiteral("missing.csv"))}) {
    const IosRead read = readFile(path);
    EXPECT_FALSE(read.ok()) << path.toStdString();
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_TRUE(read.records.isEmpty()) << path.toStdString();
  }
}

namespace {

qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
  return 0;
}

// A file of `count` two-cell rows ("a", "b"): each row is a point.
QString writeTwoCellRows(const QTemporaryDir& dir, bool workbook, qint64 count) {
  const QString path = dir.filePath(workbook ? QStringLiteral("rows.xlsx") : QStringLiteral("rows.csv"));
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  if (workbook) {
    out.write(velmora::XlsxWriter::write(Rows(count, {QStringLiteral("a"), QStringLiteral("b")})));
  } else {
    const QByteArray rows = QByteArray("a,b\n").repeated(count);
    out.write(rows);
  }
  return path;
}

// Runs in a process of its own: imports the file and ends with 0 when the import kept within
// ten times the file's size plus 100 MB above the memory in use before, and gave the outcome it
// should (all points, or the refusal at the ceiling).
[[noreturn]] void importWithinBound(bool workbook, qint64 count) {
  QTemporaryDir dir;
  const QString path = writeTwoCellRows(dir, workbook, count);
  malloc_trim(0);
  QFile peak(QStringLiteral("/proc/self/clear_refs"));  // the high-water mark starts again from here
  if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1) std::_Exit(2);
  peak.close();
  const qint64 before = statusKb("VmRSS:");
  const IosRead read = readFile(path);
  const qint64 usedKb = statusKb("VmHWM:") - before;
  const qint64 boundKb = (10 * QFile(path).size() + (100 << 20)) / 1024;
  const bool accepted = count <= ListImport::kMaxEntries;
  const bool right = accepted ? read.ok() && read.records.size() == count
                              : read.error == ListImport::tooManyEntries() && read.records.isEmpty();
  std::fprintf(stderr, "peak %lld kB above the start, bound %lld kB, outcome: %s\n", usedKb, boundKb,
               qPrintable(read.ok() ? QStringLiteral("%1 points").arg(read.records.size()) : read.error));
  std::_Exit(usedKb <= boundKb && right ? 0 : 1);
}

}  // namespace

TEST(IoIoImport, MemoryFollowsWhatTheImportKeepsUpToTheCeiling) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: other tests leave nothing behind
  struct Case {
    const char* name;
    bool workbook;
    qint64 rows;
  };
  const Case cases[] = {
      {"a million CSV rows, refused", false, 1'000'000},
      {"a million workbook rows, refused", true, 1'000'000},
      {"as many CSV rows as a list holds", false, ListImport::kMaxEntries},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(importWithinBound(c.workbook, c.rows), ::testing::ExitedWithCode(0), "");
  }
}

TEST(IoIoImport, TheCeilingRefusalNamesItAndKeepsNothing) {
  const QByteArray rows = QByteArray("a,b\n").repeated(ListImport::kMaxEntries);
  IosRead read =
      ListImport::readBytes<IoPoint>(rows, false, &IoExchange::pointFromRow, ListImport::kMaxEntries - 1);
  EXPECT_EQ(read.error, ListImport::tooManyEntries());
  EXPECT_TRUE(read.error.contains(QStringLiteral("100000")));
  EXPECT_TRUE(read.records.isEmpty());
  // Rows that make no point do not count; exactly the room left is taken.
  read = ListImport::readBytes<IoPoint>("kind,aks\n\n,,\n" + rows, false, &IoExchange::pointFromRow,
                                        ListImport::kMaxEntries);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  EXPECT_EQ(read.records.size(), ListImport::kMaxEntries);
  // A file that is broken before the ceiling is reached is refused for its own reason.
  read = ListImport::readBytes<IoPoint>("a,b\n\xC3\x28,c\n" + rows, false, &IoExchange::pointFromRow, 10);
  EXPECT_NE(read.error, ListImport::tooManyEntries());
  EXPECT_FALSE(read.ok());
}
