// The I/O table in CSV and xlsx: the export, round trips, files written by other programs and
// files that cannot be read.

#include "core/exchange/xlsx_reader.h"
#include "core/ios/io_io.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace velmora;

namespace {

QString fixturePath(const char* name) {
  return QStringLiteral(VELMORA_FIXTURES "/") + QString::fromLatin1(name);
}

QList<IoPoint> samplePoints() {
  IoPoint pump(QStringLiteral("io_1"), IoKind::digitalOut, QStringLiteral("SINT"));
  pump.aks = QStringLiteral("HK1.P01");
  pump.label = QStringLiteral("Pumpe 1, Betrieb");
  pump.tag = QStringLiteral("Program:HK1.P01_Run");
  pump.anschluss = QStringLiteral("X1:12");
  pump.kabel = QStringLiteral("1W123");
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
  valve.aks = QStringLiteral("HK1.Y01");
  valve.status = IoCheckStatus::notPresent;
  return {pump, temp, valve};
}

// What a read gives back of a point: everything but the id, with the kind's data type and no photos.
IoPoint asRead(const IoPoint& point, const QString& id) {
  IoPoint p(id, point.kind);
  p.aks = point.aks;
  p.label = point.label;
  p.tag = point.tag;
  p.anschluss = point.anschluss;
  p.kabel = point.kabel;
  p.unit = point.unit;
  p.status = point.status;
  p.comment = point.comment;
  p.marked = point.marked;
  p.techWrite = point.techWrite;
  return p;
}

}  // namespace

TEST(IoIoExport, CsvHasTheElevenColumnsAndQuotesOnlyWhereNeeded) {
  EXPECT_EQ(IoIo::toCsv(samplePoints()),
            QStringLiteral("kind,aks,label,tag,anschluss,kabel,unit,status,comment,marked,techwrite\r\n"
                           "digitalOut,HK1.P01,\"Pumpe 1, Betrieb\",Program:HK1.P01_Run,X1:12,1W123,,checked,"
                           "\"Drehrichtung \"\"rechts\"\"\nok\",yes,yes\r\n"
                           "tempIn,,Vorlauf,TT01,,,°C,problem,,no,no\r\n"
                           "analogOut,HK1.Y01,,,,,,notPresent,,no,no"));
}

TEST(IoIoExport, FileNamesCarryTheLocalTime) {
  const QDateTime at(QDate(2026, 3, 1), QTime(14, 5, 9));
  EXPECT_EQ(IoIo::exportFileName(false, at), QStringLiteral("IOs_2026-03-01T14-05-09.csv"));
  EXPECT_EQ(IoIo::exportFileName(true, at), QStringLiteral("IOs_2026-03-01T14-05-09.xlsx"));
  EXPECT_EQ(IoIo::shareFileName(true, at), QStringLiteral("IOs_2026-03-01.xlsx"));
}

TEST(IoIoRead, RoundTripsGiveNewPointsWithEveryExchangedField) {
  const QList<IoPoint> points = samplePoints();
  for (const bool workbook : {false, true}) {
    QString error;
    const QByteArray bytes = workbook ? IoIo::toXlsx(points, &error) : IoIo::toCsv(points).toUtf8();
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const IosRead read = IoIo::readBytes(bytes, workbook);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.points.size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
      const IoPoint& got = read.points[i];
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
  IosRead read = IoIo::readBytes(csv, false);
  ASSERT_TRUE(read.ok());
  // " Kind ;" is no header: its first row becomes a point of unknown kind.
  ASSERT_EQ(read.points.size(), 4);
  EXPECT_EQ(read.points[0].aks, QStringLiteral("AKS"));
  EXPECT_EQ(read.points[0].kind, IoKind::digitalIn);

  read = IoIo::readBytes(QByteArray(csv).replace(" Kind ;", " Kind "), false);
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.points.size(), 3);
  const IoPoint& pump = read.points[0];
  EXPECT_EQ(pump.kind, IoKind::digitalOut);
  EXPECT_EQ(pump.aks, QStringLiteral("A, 1"));
  EXPECT_EQ(pump.label, QStringLiteral("Pumpe \"Nord\""));
  EXPECT_EQ(pump.status, IoCheckStatus::checked);
  EXPECT_TRUE(pump.marked);
  EXPECT_TRUE(pump.techWrite);
  EXPECT_EQ(pump.dataType, DataType::boolean);
  const IoPoint& valve = read.points[1];
  EXPECT_EQ(valve.kind, IoKind::digitalIn);      // names are compared exactly
  EXPECT_EQ(valve.status, IoCheckStatus::open);  // likewise
  EXPECT_FALSE(valve.marked);
  const IoPoint& sensor = read.points[2];  // a row with only an AKS code counts; its cells are trimmed
  EXPECT_EQ(sensor.aks, QStringLiteral("HK2.B01"));
  EXPECT_TRUE(sensor.label.isEmpty() && sensor.tag.isEmpty());
  EXPECT_EQ(sensor.dataType, DataType::real);
  EXPECT_TRUE(sensor.id.endsWith(QStringLiteral("_4")));  // row positions count the empty line

  // A workbook saved by LibreOffice Calc from CSV: header "Kind", quoted text, an empty row.
  read = IoIo::readFile(fixturePath("xlsx/libreoffice_basic.xlsx"));
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  ASSERT_EQ(read.points.size(), 3);
  EXPECT_EQ(read.points[1].kind, IoKind::analogIn);
  EXPECT_EQ(read.points[1].aks, QStringLiteral("Temp, outside"));
  EXPECT_EQ(read.points[1].label, QStringLiteral("21.5"));
  EXPECT_EQ(read.points[2].kind, IoKind::tempIn);
  EXPECT_EQ(read.points[2].aks, QStringLiteral("Übersicht \"A\""));
  EXPECT_TRUE(read.points[2].id.endsWith(QStringLiteral("_4")));

  // One written by openpyxl, without our header: its first row is a point too; numbers and booleans
  // read as their texts.
  read = IoIo::readFile(fixturePath("xlsx/openpyxl_basic.xlsx"));
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  ASSERT_EQ(read.points.size(), 4);
  EXPECT_EQ(read.points[0].aks, QStringLiteral("Value"));
  EXPECT_EQ(read.points[1].label, QStringLiteral("true"));
  EXPECT_EQ(read.points[3].aks, QStringLiteral("Umlaut äöü & <tag>"));
  EXPECT_EQ(read.points[3].anschluss, QStringLiteral("0.1"));
}

TEST(IoIoRead, AnUnreadableFileGivesNoPointsAndSaysWhy) {
  QTemporaryDir dir;
  const QString disguised = dir.filePath(QStringLiteral("IOS.XLSX"));  // CSV text behind a workbook name
  QFile out(disguised);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(IoIo::toCsv(samplePoints()).toUtf8());
  out.close();
  const QString brokenLate = dir.filePath(QStringLiteral("late.csv"));  // good rows, then bad bytes
  QFile late(brokenLate);
  ASSERT_TRUE(late.open(QIODevice::WriteOnly));
  late.write(IoIo::toCsv(samplePoints()).toUtf8() +
             "\r\ndigitalIn,K\xFC"
             "hler\r\n");
  late.close();

  for (const QString& path : {fixturePath("faults/invalid_utf8.csv"), fixturePath("xlsx/truncated.xlsx"),
                              disguised, brokenLate, dir.filePath(QStringLiteral("missing.csv"))}) {
    const IosRead read = velmora::testing::await(IoIo::read(path));
    EXPECT_FALSE(read.ok()) << path.toStdString();
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_TRUE(read.points.isEmpty()) << path.toStdString();
  }
}
