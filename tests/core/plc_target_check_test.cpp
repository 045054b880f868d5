/*
 * Checks the validation of a controller target, made of address, slot and port. Each check returns
 * nothing for a usable value and otherwise a message for the user. The messages must quote the
 * refused value, and those for numbers also the permitted range.
 */
#include "core/plc/target_check.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(TargetCheck, AddressIsAnIpv4AddressOrAHostName) {
  const struct {
    const char* address;
    bool usable;
  } cases[] = {
      {"127.0.0.1", true},  {"0.0.0.0", true},        {"255.255.255.255", true},
      {"plc-7", true},      {"plc.local", true},      {"plc.example.com.", true},
      {"999.1.1.1", false}, {"1.2.3", false},         {"1.2.3.4.5", false},
      {"1..3.4", false},    {"a b", false},           {"", false},
      {"  ", false},        {"-plc", false},          {"plc_1", false},
      {"plc..x", false},    {"1.2.3.4:44818", false}, {"tür", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::optional<QString> problem = TargetCheck::addressProblem(QString::fromUtf8(c.address));
    EXPECT_EQ(!problem.has_value(), c.usable);
    // Empty and blank addresses are exempt, since they hold nothing that a message could quote.
    if (problem && !QByteArray(c.address).trimmed().isEmpty()) {
      EXPECT_TRUE(problem->contains(QString::fromUtf8(c.address))) << problem->toStdString();
    }
  }
}

TEST(TargetCheck, PortAndSlotRangesAreNamedInTheRefusal) {
  EXPECT_FALSE(TargetCheck::portProblem(1));
  EXPECT_FALSE(TargetCheck::portProblem(65535));
  EXPECT_EQ(TargetCheck::portProblem(70000).value_or(QString()),
            QStringLiteral("Port 70000 is outside 1–65535."));
  // The limits themselves are probed: 1 and 65535 pass, 0 does not.
  EXPECT_TRUE(TargetCheck::portProblem(0));
  EXPECT_FALSE(TargetCheck::slotProblem(0));
  EXPECT_FALSE(TargetCheck::slotProblem(255));
  EXPECT_EQ(TargetCheck::slotProblem(-1).value_or(QString()), QStringLiteral("Slot -1 is outside 0–255."));
  // Address and port 44818 are valid here, so the message must come from the slot, the second
  // field.
  EXPECT_EQ(TargetCheck::problem({QStringLiteral("127.0.0.1"), 256, 44818}).value_or(QString()),
            QStringLiteral("Slot 256 is outside 0–255."));
  EXPECT_FALSE(TargetCheck::problem({QStringLiteral("127.0.0.1"), 0, 44818}));
}
