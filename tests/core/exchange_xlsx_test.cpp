/*
 * Checks the workbook writer and reader against each other, against fixture workbooks and against
 * archives assembled by hand. The helpers turn a map of part names and bytes into a real zip, so a
 * case can choose the exact XML the reader sees, and unpack a single part, so the writer's raw XML
 * can be examined. The refusal cases run under lowered limits and expect an error without any
 * rows.
 */
#include <gtest/gtest.h>
#include <zip.h>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "core/exchange/xlsx_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "support/sheet_rows.h"

using velmora::Rows;
using velmora::XlsxLimits;
using velmora::XlsxWriter;

namespace {

using Parts = std::map<std::string, QByteArray>;

// A zip archive with the given parts, written by libzip.
QByteArray zipOf(const Parts& parts) {
  // The archive passes through a file in a folder that is deleted on return, after the bytes have
  // been read back.
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("a.zip"));
  int error = 0;
  zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, data] : parts) {
    // The final 0 means libzip does not take over the buffer. It only borrows the bytes until
    // zip_close, so the map has to outlive that call.
    zip_source_t* source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
    EXPECT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  // The parts are packed and written here, so the file must not be read earlier.
  EXPECT_EQ(zip_close(zip), 0);
  QFile file(dir.filePath("a.zip"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// The smallest workbook the reader accepts: one sheet, optional shared strings.
Parts workbookParts(const QByteArray& sheetData, const QByteArray& shared = {}) {
  Parts parts{
      {"xl/workbook.xml",
       "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}};
  // Without shared text the part is left out, although relationship rId2 still names it.
  if (!shared.isEmpty()) parts["xl/sharedStrings.xml"] = "<sst>" + shared + "</sst>";
  return parts;
}

QByteArray fixture(const char* name) {
  QFile file(QStringLiteral(VELMORA_FIXTURES "/xlsx/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// Gives an empty array when the part does not exist, and at most 64 KiB of one that does. That is
// plenty for the small sheets examined here.
QByteArray partOf(const QByteArray& archive, const char* name) {
  zip_error_t error;
  zip_source_t* source = zip_source_buffer_create(archive.constData(), archive.size(), 0, &error);
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_file_t* file = zip_fopen(zip, name, 0);
  QByteArray data(1 << 16, '\0');
  data.resize(file ? zip_fread(file, data.data(), data.size()) : 0);
  if (file) zip_fclose(file);
  // The opened archive owns its source, so this frees both and writes nothing back.
  zip_discard(zip);
  return data;
}

}  // namespace

TEST(Xlsx, WritesOneTextSheetThatReadsBackTheSame) {
  // Each row holds something that is easily lost. "_x0041_" is also the workbook escape for "A",
  // so it must be escaped itself to stay literal. The 0x01 character is not allowed in XML 1.0,
  // and a bare CR would be read as a line feed. "=1+2" has to remain text, and "3.50" must keep
  // its last zero.
  const Rows rows{{"kind", "label", "value"},
                  {"digitalIn", "Pumpe Süd, links", "42"},
                  {"tricky", "_x0041_ stays", "cr\r\nlf\ttab \x01 ctl"},
                  {"gap", "", "after gap"},
                  {},
                  {" lead", "=1+2", "3.50"}};
  QString error;
  const QByteArray bytes = XlsxWriter::write(rows, &error);
  ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();

  EXPECT_TRUE(partOf(bytes, "xl/workbook.xml").contains("name=\"Sheet1\""));
  const QByteArray sheet = partOf(bytes, "xl/worksheets/sheet1.xml");
  // t="s" marks a cell that points into the shared strings, so equal counts mean that even "42" is
  // not stored as a number.
  EXPECT_EQ(sheet.count("<c "), sheet.count("t=\"s\"")) << "every cell is a text cell";

  const auto back = velmora::testing::xlsxRows(bytes);
  ASSERT_TRUE(back.ok()) << back.error.toStdString();
  EXPECT_EQ(back.rows, rows);
}

TEST(Xlsx, WriterReportsCellsOutsideTheSheet) {
  // A sheet has 16384 columns, A to XFD, so the last of these 16385 cells is the first one
  // outside. It is also the only one with text.
  QStringList wide(16385, QString());
  wide.last() = "too far";
  QString error;
  EXPECT_TRUE(XlsxWriter::write({wide}, &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(Xlsx, ReadsWorkbooksOfOtherPrograms) {
  struct Case {
    const char* file;
    Rows rows;
  };
  // Skipped cells come back as empty strings and skipped rows as empty rows, which keeps positions
  // intact, and rows are not padded to equal width. Flags become "true" or "false", an error value
  // stays as its text, and blanks around a text are kept.
  const Case cases[] = {
      {"openpyxl_basic.xlsx",
       {{"Name", "Value", "Flag"},
        {"Pump 1", "42", "true"},
        {"Valve", "", "3.5", "false"},
        {},
        {"", "Umlaut äöü & <tag>", "", "", "0.1"},
        {"  padded  "}}},
      {"libreoffice_basic.xlsx",
       {{"Kind", "Tag", "Value"},
        {"digitalIn", "Pump_Run", "1"},
        {"analogIn", "Temp, outside", "21.5"},
        {},
        {"tempIn", "Übersicht \"A\"", "-3"}}},
      {"inline_strings.xlsx",
       {{"plain", "", "Bold text"}, {"line\r\nbreak", "plain!", "#DIV/0!", "true"}, {}, {"", "-2.5"}}},
  };
  for (const Case& c : cases) {
    const auto result = velmora::testing::xlsxRows(fixture(c.file));
    ASSERT_TRUE(result.ok()) << c.file << ": " << result.error.toStdString();
    EXPECT_EQ(result.rows, c.rows) << c.file;
  }
}

TEST(Xlsx, ReadsNumbersInTheirShortestForm) {
  // The cells carry no r attribute, so their order alone gives their columns. Shortest means the
  // fewest digits that still read back as the same double: 1.0 becomes "1", while
  // 0.30000000000000004 needs all its digits, since 0.3 is another value.
  const auto result = velmora::testing::xlsxRows(zipOf(workbookParts(
      "<row><c><v>1.0</v></c><c><v>0.30000000000000004</v></c><c><v>1E+20</v></c><c t=\"n\"><v>-0</v></c>"
      "<c><v>12345678901</v></c><c><v>1.5E-3</v></c></row>")));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.rows, (Rows{{"1", "0.30000000000000004", "1e+20", "0", "12345678901", "0.0015"}}));
}

TEST(Xlsx, WorkbookWithoutSheetsHasNoRows) {
  // The archive has no relationships part either, which must not matter when there is no sheet to
  // look up.
  const auto result = velmora::testing::xlsxRows(zipOf({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_TRUE(result.rows.isEmpty());
}

TEST(Xlsx, RefusesDamagedAndHostileWorkbooksWithAClearError) {
  // One part may unpack to 1048576 bytes and all together to 1049576, so two parts can each fit
  // and still break the total.
  const XlsxLimits small{.entryBytes = 1 << 20, .totalBytes = (1 << 20) + 1000, .cells = 1'000'000};
  Parts manyParts = workbookParts("<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>");
  // These parts add only 5000 bytes to a valid workbook, so it is their number that must be
  // refused.
  for (int i = 0; i < 5000; ++i) manyParts["junk/" + std::to_string(i)] = "x";
  Parts twoBigParts = workbookParts("<row><c t=\"s\"><v>0</v></c></row>",
                                    "<si><t>" + QByteArray(600 << 10, 'a') + "</t></si>");
  // Two parts of a little over 614400 bytes each stay under the bound for one part but come to
  // more than 1228800 together. Blanks after the closing tag keep the XML well-formed.
  twoBigParts["xl/worksheets/sheet1.xml"].append(QByteArray(600 << 10, ' '));
  // A flipped byte inside the packed data of the archive's second part (the workbook).
  QByteArray damaged = fixture("libreoffice_basic.xlsx");
  // Starting at 4 skips the signature of the first part at the front of the archive.
  const qsizetype header = damaged.indexOf("PK\x03\x04", 4);
  // Zip fields are little-endian. The casts to quint8 keep bytes above 0x7F from turning negative
  // before they are joined.
  const auto u16 = [&](qsizetype at) { return quint8(damaged[at]) | quint8(damaged[at + 1]) << 8; };
  // A local header has 30 fixed bytes, with the length of the name at offset 26 and that of the
  // extra field at 28; the packed data follows both. A name of 15 bytes and no extra field would
  // put the flipped byte at header + 55.
  damaged[header + 30 + u16(header + 26) + u16(header + 28) + 10] ^= 0x55;

  struct Case {
    const char* name;
    QByteArray bytes;
    const char* errorPart;
  };
  // The bomb is 2 MiB of blanks that pack to very little. One hundred opened tags test the nesting
  // bound. A single cell at XFD1048576 implies a grid of 1048576 × 16384 places from a few bytes
  // of XML. XFE is the first column after XFD, and 1048577 the first row after the last. Shared
  // string 3 is missing because the list has one entry, index 0. The entity case is refused for
  // its document type, although &b; would expand to just 80 characters.
  const Case cases[] = {
      {"no archive", "not a zip file", "not an xlsx workbook"},
      {"empty", QByteArray(), "not an xlsx workbook"},
      {"truncated", fixture("truncated.xlsx"), "not an xlsx workbook"},
      {"damaged data", damaged, ""},
      {"no workbook part", zipOf({{"x.xml", "<x/>"}}), "xl/workbook.xml"},
      {"zip bomb", zipOf(workbookParts("<row/>" + QByteArray(2 << 20, ' '))), "too large"},
      {"too much unpacked in total", zipOf(twoBigParts), "too large"},
      {"thousands of parts", zipOf(manyParts), "too many parts"},
      {"deep nesting", zipOf(workbookParts(QByteArray(100, '<').replace("<", "<a>") + "x")), "nested"},
      {"entities",
       zipOf(
           {{"xl/workbook.xml",
             "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><w>&b;</w>"}}),
       "document type"},
      {"undeclared entity", zipOf(workbookParts("<row><c><v>&bomb;</v></c></row>")),
       "xl/worksheets/sheet1.xml"},
      {"cell at the far corner", zipOf(workbookParts("<row r=\"1048576\"><c r=\"XFD1048576\"/></row>")),
       "too large"},
      {"column beyond XFD", zipOf(workbookParts("<row><c r=\"XFE1\"><v>1</v></c></row>")), "XFE1"},
      {"row beyond the sheet", zipOf(workbookParts("<row r=\"1048577\"/>")), "1048577"},
      {"rows out of order", zipOf(workbookParts("<row r=\"2\"/><row r=\"1\"/>")), "1"},
      {"cells out of order", zipOf(workbookParts("<row><c r=\"B1\"/><c r=\"A1\"/></row>")), "A1"},
      {"missing shared string",
       zipOf(workbookParts("<row><c t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>")), "(3)"},
      {"unfinished XML", zipOf(workbookParts("<row><c><v>1")), "xl/worksheets/sheet1.xml"},
  };
  for (const Case& c : cases) {
    const auto result = velmora::testing::xlsxRows(c.bytes, small);
    EXPECT_FALSE(result.ok()) << c.name;
    // Rows ahead of the fault must not come through either: in "rows out of order", row 2 is read
    // before row 1 is refused.
    EXPECT_TRUE(result.rows.isEmpty()) << c.name;
    EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.errorPart)))
        << c.name << ": " << result.error.toStdString();
  }
}
