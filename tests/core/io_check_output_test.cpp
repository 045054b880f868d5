// The I/O list's outputs: who may write which point when, what a typed number becomes for the
// point's data type, and the audit texts of writes and status changes.

#include "core/io_check/io_output.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::io_check;

namespace {

// An empty data type leaves the choice to the kind. Label and tag differ, so the audit texts show
// which of the two was used.
IoPoint outputPoint(IoKind kind, const QString& dataType = {}, bool techWrite = false) {
  IoPoint p(QStringLiteral("io_1"), kind, dataType);
  p.label = QStringLiteral("Pumpe");
  p.tag = QStringLiteral("P1");
  p.techWrite = techWrite;
  return p;
}

}  // namespace

TEST(IoOutput, WriteCellsByKindRoleReleaseAndLink) {
  // "none" is for points that are never written, "locked" for outputs that cannot be written at
  // the moment.
  struct Case {
    IoKind kind;
    bool techWrite;
    bool connected;
    bool programmer;
    WriteCell cell;
  };
  // The kind decides first: inputs give none even with release, link and programmer role all
  // present. Next comes the link, which locks an output for both roles. Only then does the role
  // count: a programmer needs no release, a technician does.
  const Case cases[] = {
      {IoKind::digitalIn, true, true, true, WriteCell::none},
      {IoKind::analogIn, true, true, true, WriteCell::none},
      {IoKind::tempIn, true, true, true, WriteCell::none},
      {IoKind::digitalOut, false, true, true, WriteCell::toggle},
      {IoKind::analogOut, false, true, true, WriteCell::field},
      {IoKind::digitalOut, false, false, true, WriteCell::locked},  // not connected: nobody writes
      {IoKind::analogOut, true, false, false, WriteCell::locked},
      {IoKind::digitalOut, false, true, false, WriteCell::locked},  // a technician needs the release
      {IoKind::digitalOut, true, true, false, WriteCell::toggle},
      {IoKind::analogOut, true, true, false, WriteCell::field},
  };
  for (const Case& c : cases)
    EXPECT_EQ(writeCell(outputPoint(c.kind, {}, c.techWrite), c.connected, c.programmer), c.cell)
        << enumName(c.kind).toStdString() << " tw=" << c.techWrite << " connected=" << c.connected
        << " programmer=" << c.programmer;
  EXPECT_TRUE(isOutput(IoKind::analogOut));
  EXPECT_FALSE(isOutput(IoKind::tempIn));
}

TEST(IoOutput, TypedValuesFollowThePointsDataType) {
  struct Case {
    const char* type;
    const char* text;
    std::optional<PlcValue> value;  // none: refused
  };
  // The integer cases sit at the edges of the signed ranges: 127 is the largest SINT and passes,
  // 32768 is one above the largest INT, and 2147483648 one above the largest DINT. For REAL a
  // decimal comma is accepted, so "1,5" becomes 1.5.
  const Case cases[] = {
      {"REAL", "1,5", 1.5},
      {"REAL", "12", 12.0},
      {"REAL", "abc", std::nullopt},
      {"REAL", "1e39", std::nullopt},  // beyond a 32-bit float
      {"LREAL", "1e39", 1e39},
      {"DINT", "1200", qint64(1200)},
      {"DINT", "2147483648", std::nullopt},
      {"DINT", "1.5", std::nullopt},  // an integer tag takes whole numbers only
      {"DINT", "7,0", std::nullopt},  // whole numbers in digits alone
      {"INT", "-32768", qint64(-32768)},
      {"INT", "32768", std::nullopt},
      {"SINT", "127", qint64(127)},
      {"SINT", "-129", std::nullopt},
      {"BOOL", "1", qint64(1)},
      {"BOOL", "2", std::nullopt},
      {"UDINT", "4000000000", qint64(4000000000)},  // an unknown type: whole numbers, bounded by the tag
      {"UDINT", "0.5", std::nullopt},
  };
  for (const Case& c : cases) {
    const WriteValue::Result result = typedOutputValue(
        outputPoint(IoKind::analogOut, QString::fromLatin1(c.type)), QString::fromLatin1(c.text));
    EXPECT_EQ(result.value, c.value) << c.type << " " << c.text;
    // A result carries either a value or a refusal text, so the refusal must be empty exactly when
    // a value is expected.
    EXPECT_EQ(result.refusal.isEmpty(), c.value.has_value()) << c.type << " " << c.text;
  }
  // The target takes its type from the point as well as its tag; an INT point is written as an
  // integer and not as the analog default.
  EXPECT_EQ(writeTarget(outputPoint(IoKind::analogOut, QStringLiteral("INT"))),
            (PlcTagRef{QStringLiteral("P1"), DataType::integer}));
}

TEST(IoOutput, AuditTexts) {
  IoPoint p = outputPoint(IoKind::analogOut);
  // A floating-point value keeps a decimal place even when it is whole, so 12.0 reads "12.0",
  // whereas the integer 1 below reads "1".
  EXPECT_EQ(writeDetail(p, 12.0), QStringLiteral("Pumpe = 12.0 → P1"));
  EXPECT_EQ(writeDetail(p, 1.5), QStringLiteral("Pumpe = 1.5 → P1"));
  EXPECT_EQ(writeDetail(p, qint64(1)), QStringLiteral("Pumpe = 1 → P1"));
  EXPECT_EQ(statusDetail(p, IoCheckStatus::checked), QStringLiteral("Pumpe → Checked"));
  // Without a label the tag stands in as the name, and the status text picks up the same fallback.
  p.label.clear();
  EXPECT_EQ(pointName(p), QStringLiteral("P1"));
  EXPECT_EQ(statusDetail(p, IoCheckStatus::notPresent), QStringLiteral("P1 → Not present"));
}
