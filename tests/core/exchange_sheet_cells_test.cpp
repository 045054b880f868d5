// The cells every exported list shares: numbers that read back exactly, integers and flags.

#include "core/exchange/sheet_cells.h"

#include <gtest/gtest.h>

using namespace velmora::sheet_cells;

TEST(SheetCells, NumbersFlagsAndIntegers) {
  // Whole numbers keep a ".0", a form that parseInteger refuses below.
  EXPECT_EQ(formatNumber(0), QStringLiteral("0.0"));
  EXPECT_EQ(formatNumber(100), QStringLiteral("100.0"));
  EXPECT_EQ(formatNumber(-2.5), QStringLiteral("-2.5"));
  EXPECT_EQ(formatNumber(0.1), QStringLiteral("0.1"));
  // Only the value is compared for extreme sizes, so the text form stays open.
  EXPECT_EQ(parseNumber(formatNumber(1e-9)), 1e-9);
  EXPECT_EQ(parseNumber(formatNumber(1e22)), 1e22);

  EXPECT_EQ(parseNumber(QStringLiteral(" 2,5 ")), 2.5);
  EXPECT_EQ(parseNumber(QStringLiteral("-1.25")), -1.25);
  // A comma is read as a decimal mark, not as a thousands separator, so "1,000.5" has two marks
  // and fails.
  for (const char* text : {"", "-", "abc", "1,000.5", "nan", "inf"})
    EXPECT_FALSE(parseNumber(QString::fromUtf8(text))) << text;

  EXPECT_EQ(parseInteger(QStringLiteral(" 7 ")), 7);
  EXPECT_EQ(parseInteger(QStringLiteral("-3")), -3);
  EXPECT_FALSE(parseInteger(QStringLiteral("2.0")));
  EXPECT_FALSE(parseInteger(QString()));

  // Case and surrounding blanks do not matter. "y" and "2" count as no, like other unlisted text.
  for (const char* yes : {"yes", "YES", "1", "true", "Ja", "x", "X", " ✓ "})
    EXPECT_TRUE(parseFlag(QString::fromUtf8(yes))) << yes;
  for (const char* no : {"", "no", "0", "nein", "y", "2"})
    EXPECT_FALSE(parseFlag(QString::fromUtf8(no))) << no;
}
