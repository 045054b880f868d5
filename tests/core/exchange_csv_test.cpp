#include "core/exchange/csv.h"

#include <gtest/gtest.h>

using velmora::Csv;
using velmora::Rows;

TEST(Csv, EncodesWithCommasCrLfAndQuotesOnlyWhereNeeded) {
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
  const auto withBom = Csv::decode("\xEF\xBB\xBF\"Grün, hell\",x");
  ASSERT_TRUE(withBom.ok());
  EXPECT_EQ(withBom.rows, (Rows{{"Grün, hell", "x"}}));

  const auto invalid = Csv::decode("a,b\n\xC3\x28,c");
  EXPECT_FALSE(invalid.ok());
  EXPECT_TRUE(invalid.rows.isEmpty());
  EXPECT_FALSE(invalid.error.isEmpty());
}

TEST(Csv, RoundTripsThroughItsOwnForm) {
  const Rows rows{{"kind", "label"}, {"a,b", "\"quoted\""}, {"multi\nline", " spaced "}, {}, {"", "end"}};
  const auto back = Csv::decode(Csv::encode(rows).toUtf8());
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.rows, rows);
}
