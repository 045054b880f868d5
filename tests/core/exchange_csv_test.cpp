/*
 * Pins down the CSV codec from both ends: the text that encode writes, the rows that parse and
 * decode make of text, and the way the streaming read and the push parser hand rows to a sink.
 * Whole row lists are compared, so a lost empty row or cell shows up as a mismatch. A sink takes
 * each row by rvalue and returns whether it wants more. Streaming errors come back as strings,
 * empty on success, and are matched by a part of their text.
 */
#include "core/exchange/csv.h"

#include <gtest/gtest.h>

#include <QBuffer>

using velmora::Csv;
using velmora::Rows;

TEST(Csv, EncodesWithCommasCrLfAndQuotesOnlyWhereNeeded) {
  // A comma, a quote, a line feed or a carriage return puts quotes around a field, and inner
  // quotes are doubled. The row without cells becomes a bare CR LF, and no line end follows the
  // last row.
  const Rows rows{{"kind", "label", "comment"},
                  {"digitalIn", "Pump, left", "say \"hi\""},
                  {"two\nlines", "cr\r", ""},
                  {},
                  {"last", ""}};
  EXPECT_EQ(Csv::encode(rows),
            "kind,label,comment\r\n"
            "digitalIn,\"Pump, left\",\"say \"\"hi\"\"\"\r\n"
            "\"two\nlines\",\"cr\r\",\r\n"
            "\r\n"
            "last,");
  EXPECT_EQ(Csv::encode({}), "");
}

TEST(Csv, ParsesEveryRule) {
  struct Case {
    const char* name;
    QString text;
    Rows rows;
  };
  // A line end closes a row and does not open one, so "a,b\n" is one row, while "a\n\nb" is three
  // with a middle row of no cells. CR LF inside quotes is shortened to a line feed.
  const Case cases[] = {
      {"empty text", "", {}},
      {"trailing line end starts no row", "a,b\n", {{"a", "b"}}},
      {"row ending with a comma", "a,\nb", {{"a", ""}, {"b"}}},
      {"empty line keeps its place", "a\n\nb", {{"a"}, {}, {"b"}}},
      {"quoted empty field", "\"\"\nx", {{""}, {"x"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
      {"separator and line end inside quotes", "\"a,\nb\",c\nd", {{"a,\nb", "c"}, {"d"}}},
      {"windows line ends", "\"a,\r\nb\",c\r\nd\r\n", {{"a,\nb", "c"}, {"d"}}},
      {"lone CR", "a\rb", {{"a"}, {"b"}}},
      {"quote inside a plain field stays", "ab\"c,d", {{"ab\"c", "d"}}},
      {"text after a closing quote stays", "\"ab\"c,d", {{"abc", "d"}}},
      {"numbers stay text", "007,1.50", {{"007", "1.50"}}},
      {"unterminated quote runs to the end", "a,\"b\nc", {{"a", "b\nc"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Csv::parse(c.text), c.rows) << c.name;
}

TEST(Csv, DecodesUtf8DropsTheByteOrderMarkAndRefusesInvalidBytes) {
  // The mark has to go before the quote is looked at. Otherwise the quote would sit inside a plain
  // field, stay as text, and let the comma split the cell.
  const auto withBom = Csv::decode("\xEF\xBB\xBF\"Grün, hell\",x");
  ASSERT_TRUE(withBom.ok());
  EXPECT_EQ(withBom.rows, (Rows{{"Grün, hell", "x"}}));

  // 0xC3 opens a two-byte sequence that 0x28 cannot continue. The good first row is withheld too.
  const auto invalid = Csv::decode("a,b\n\xC3\x28,c");
  EXPECT_FALSE(invalid.ok());
  EXPECT_TRUE(invalid.rows.isEmpty());
  EXPECT_FALSE(invalid.error.isEmpty());
}

TEST(Csv, RoundTripsThroughItsOwnForm) {
  // No cell here holds CR LF, since parsing would shorten it and the rows would differ.
  const Rows rows{{"kind", "label"}, {"a,b", "\"quoted\""}, {"multi\nline", " spaced "}, {}, {"", "end"}};
  const auto back = Csv::decode(Csv::encode(rows).toUtf8());
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.rows, rows);
}

TEST(Csv, ReadsTheSameRowsWhateverPiecesTheTextComesIn) {
  // Every split point of a text full of the parser's states: quotes, doubled quotes, CR LF.
  const QString text = "a,\"b,\"\"c\"\"\"\r\n\r\n\"x\r\ny\",\"\"\rz\r\n\"end\"";
  const Rows whole = Csv::parse(text);
  ASSERT_EQ(whole, (Rows{{"a", "b,\"c\""}, {}, {"x\ny", ""}, {"z"}, {"end"}}));
  // Both ends are included, so an empty first or second piece is tried as well. A cut between CR
  // and LF must not add a row, and a cut between doubled quotes must not end the field.
  for (qsizetype cut = 0; cut <= text.size(); ++cut) {
    Rows rows;
    velmora::CsvParser parser([&rows](QStringList&& row) {
      rows.append(std::move(row));
      return true;
    });
    parser.feed(QStringView(text).first(cut));
    parser.feed(QStringView(text).sliced(cut));
    // The last row has no line end, so it is handed over only here.
    parser.finish();
    EXPECT_EQ(rows, whole) << "cut at " << cut;
  }
}

TEST(Csv, StreamsFromADeviceAndStopsAtEachBoundWithItsReason) {
  // Rows go to the caller's list, so those delivered before a failure can still be counted.
  auto read = [](const QByteArray& bytes, const velmora::CsvLimits& limits, Rows* rows) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Csv::read(
        buffer,
        [rows](QStringList&& row) {
          rows->append(std::move(row));
          return true;
        },
        limits);
  };
  velmora::CsvLimits small;
  small.bytes = 64;
  small.rows = 3;
  small.rowCells = 3;
  small.rowChars = 10;
  small.cells = 6;
  struct Case {
    const char* name;
    QByteArray bytes;
    QString error;  // a part of the message; empty: read whole
    qsizetype rowsBefore;
  };
  // Sixty-five bytes break both the byte bound and the 10-character row bound; the expected
  // message shows the size is reported first. Seven cells in all fail at "g", after two full rows.
  // Invalid bytes inside the data let no row out, but a cut-off sequence is noticed only at the
  // end, when row "a" has already gone.
  const Case cases[] = {
      {"within every bound",
       "\xEF\xBB\xBF"
       "a,b,c\nd,e\n",
       "", 2},
      {"too many rows", "a\nb\nc\nd\n", "more than 3 rows", 3},
      {"too many cells in a row", "a,b,c,d\n", "Row 1 has more than 3 cells", 0},
      {"row too long", "a\n0123456789x\n", "Row 2 is longer than 10 characters", 1},
      {"too many cells in all", "a,b,c\nd,e,f\ng\n", "more than 6 cells", 2},
      {"too many bytes", QByteArray(65, 'x'), "larger than", 0},
      {"invalid UTF-8", "a\n\xC3\x28", "not valid UTF-8", 0},
      {"cut-off sequence at the end", "a\n\xC3", "not valid UTF-8", 1},
  };
  for (const Case& c : cases) {
    Rows rows;
    const QString error = read(c.bytes, small, &rows);
    if (c.error.isEmpty())
      EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
    else
      EXPECT_TRUE(error.contains(c.error)) << c.name << ": " << error.toStdString();
    EXPECT_EQ(rows.size(), c.rowsBefore) << c.name;
  }
}

TEST(Csv, AFileOfSeparatorsIsRefusedWithoutHoldingItsCells) {
  // One line of a million commas: refused at the row bound long before a million cells exist.
  QByteArray commas(1'000'000, ',');
  QBuffer buffer(&commas);
  buffer.open(QIODevice::ReadOnly);
  qsizetype handed = 0;
  // No limits are passed, so the default ones apply. The sink stays unused because the row is
  // never completed.
  const QString error = Csv::read(buffer, [&handed](QStringList&&) {
    ++handed;
    return true;
  });
  EXPECT_TRUE(error.contains("more than 16384 cells")) << error.toStdString();
  EXPECT_EQ(handed, 0);
}

TEST(Csv, ASinkThatHasEnoughStopsTheReadingWithoutAnError) {
  QByteArray text = "a,b\r\nc,d\r\n";
  // The repeated part is 262144 × 5 = 1310720 bytes. Reaching the bad bytes would give an error.
  text += QByteArray("e,f\r\n").repeated(1 << 18) + "\xC3\x28";  // more than a chunk, then bad bytes
  QBuffer buffer(&text);
  buffer.open(QIODevice::ReadOnly);
  Rows rows;
  const QString error = Csv::read(buffer, [&rows](QStringList&& row) {
    rows.append(std::move(row));
    // False on the second row, which must end the reading at once.
    return rows.size() < 2;
  });
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(rows, (Rows{{"a", "b"}, {"c", "d"}}));
  EXPECT_LT(buffer.pos(), text.size());  // the rest was never read
}
