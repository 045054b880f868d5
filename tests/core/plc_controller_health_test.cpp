/*
 * Checks how raw controller readings become something to show: the status word turns into flags,
 * seconds and operation counts into texts, and seven clock elements into one time. The clock test
 * follows the whole path, from the element tags through the values read for them to the formatted
 * time, and the drift test then compares two such times.
 */
#include <gtest/gtest.h>

#include "core/plc/controller_health.h"

using namespace velmora;

TEST(ControllerHealth, StatusWordBits) {
  // 0x0034 and 0x0005 share only bit 0x0004, which is configured; 0x0005 adds bit 0x0001, which is
  // owned. Either of two bits is enough for each kind of fault.
  struct Case {
    qint64 status;
    bool configured, owned, minor, major;
  } cases[] = {
      {0x0034, true, false, false, false}, {0x0200, false, false, true, false},
      {0x0100, false, false, true, false}, {0x0400, false, false, false, true},
      {0x0800, false, false, false, true}, {0x0005, true, true, false, false},
  };
  for (const auto& c : cases) {
    const auto flags = ControllerStatusFlags::fromStatusWord(c.status);
    SCOPED_TRACE(c.status);
    EXPECT_EQ(flags.configured, c.configured);
    EXPECT_EQ(flags.owned, c.owned);
    EXPECT_EQ(flags.minorFault, c.minor);
    EXPECT_EQ(flags.majorFault, c.major);
  }
}

TEST(ControllerHealth, UptimeAndCounterTexts) {
  EXPECT_EQ(formatUptime(59), "59s");
  EXPECT_EQ(formatUptime(120), "2m 0s");
  EXPECT_EQ(formatUptime(3725), "1h 2m 5s");
  // 90061 is 25 * 3600 + 60 + 1: hours run on past 24 and do not turn into days.
  EXPECT_EQ(formatUptime(90061), "25h 1m 1s");
  EXPECT_EQ(formatUptime(-3), "0s");

  // The percentage is the first count's share of both, 3 / (3 + 1); with both at zero there is no
  // share and it is left out.
  EXPECT_EQ(formatOperationCounts(3, 1), "3 / 1  (75.0 %)");
  EXPECT_EQ(formatOperationCounts(0, 0), "0 / 0");
  EXPECT_EQ(formatOperationCounts(2, 1), "2 / 1  (66.7 %)");
}

TEST(ControllerHealth, ClockFromDintElements) {
  const QString tag = QStringLiteral("WallClock");
  const QStringList t = clockElementTags(tag);
  ASSERT_EQ(t.size(), 7);
  EXPECT_EQ(t.first(), "WallClock[0]");
  EXPECT_EQ(t.last(), "WallClock[6]");

  PlcValues full{{t[0], 2024}, {t[1], 3}, {t[2], 9}, {t[3], 14}, {t[4], 5}, {t[5], 7}, {t[6], 123456}};
  auto time = controllerClockTime(full, tag);
  ASSERT_TRUE(time);
  EXPECT_EQ(formatClockTime(*time), "2024-03-09 14:05:07");

  // Hour, minute and second may be missing; year, month and day may not.
  PlcValues dateOnly{{t[0], 2024}, {t[1], 12}, {t[2], 31}};
  ASSERT_TRUE(controllerClockTime(dateOnly, tag));
  EXPECT_EQ(formatClockTime(*controllerClockTime(dateOnly, tag)), "2024-12-31 00:00:00");
  PlcValues noMonth = full;
  noMonth.remove(t[1]);
  EXPECT_FALSE(controllerClockTime(noMonth, tag));

  // A clock that holds no valid time is refused rather than rolled over.
  for (auto [index, value] : {std::pair{1, 13}, {2, 0}, {3, 24}, {5, -1}, {0, qint64(1) << 40}}) {
    // Each row spoils one element of a complete reading: month 13, day 0, hour 24, second -1, and
    // a year too large for 32 bits.
    PlcValues bad = full;
    bad[t[index]] = value;
    EXPECT_FALSE(controllerClockTime(bad, tag)) << index << "=" << value;
  }
}

TEST(ControllerHealth, DriftTruncatesTowardZero) {
  const QDateTime plc(QDate(2024, 3, 9), QTime(14, 5, 7));
  EXPECT_EQ(clockDriftSeconds(plc.addMSecs(12700), plc), 12);
  // Rounding down would give -13 here.
  EXPECT_EQ(clockDriftSeconds(plc.addMSecs(-12700), plc), -12);
  EXPECT_EQ(clockDriftSeconds(plc.addMSecs(999), plc), 0);
}
