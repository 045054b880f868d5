// The connection screen's field rules, search hints and texts, without widgets.

#include "ui/screens/connection/connection_form.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(ConnectionForm, FieldsThatAreNoNumbersFallBackToSlotZeroAndTheEtherNetIpPort) {
  // The two fields fall back independently of each other, so each case gives both texts and both
  // expected numbers.
  struct Case {
    const char* slot;
    const char* port;
    qint64 wantSlot;
    qint64 wantPort;
  };
  // Blanks around a number are ignored: " 44819 " gives 44819. A text that is just partly a whole
  // number is not cut short: "1.5" gives slot 0, not 1, and "12ab" gives 44818, not 12.
  const Case cases[] = {
      {"abc", "", 0, 44818},        {"", "abc", 0, 44818},     {"3", "2222", 3, 2222},
      {" 2 ", " 44819 ", 2, 44819}, {"1.5", "12ab", 0, 44818},
  };
  for (const Case& c : cases) {
    const PlcConfig config = configFromFields(QStringLiteral(" 10.0.0.5"), QString::fromLatin1(c.slot),
                                              QString::fromLatin1(c.port));
    EXPECT_EQ(config.ip, QStringLiteral(" 10.0.0.5")) << "the address is taken as typed";
    EXPECT_EQ(config.slot, c.wantSlot) << c.slot;
    EXPECT_EQ(config.port, c.wantPort) << c.port;
  }
}

TEST(ConnectionForm, HintsAreTheFieldTheStoredAddressAndTheHistoryWithoutDuplicatesOrBlanks) {
  PlcConfig stored;
  stored.ip = QStringLiteral("10.0.0.2");
  HistoryEntry a;
  a.ip = QStringLiteral("10.0.0.3");
  HistoryEntry b;
  b.ip = QStringLiteral("10.0.0.2");
  HistoryEntry blank;
  EXPECT_EQ(
      discoveryHints(QStringLiteral("  10.0.0.1 "), stored, {a, b, blank}),
      (QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.3")}));
  EXPECT_EQ(discoveryHints(QStringLiteral("   "), stored, {}), QStringList{QStringLiteral("10.0.0.2")});
}

TEST(ConnectionForm, DeviceCardTexts) {
  DiscoveredDevice device;
  device.address = QStringLiteral("127.0.0.1");
  device.name = QStringLiteral("1769-L33ER/A LOGIX5333ER");
  device.serial = 1234567;
  // The type is shown in hexadecimal with small letters, the product code as a decimal number.
  device.deviceType = 0x2E;
  device.productCode = 166;
  device.revMajor = 33;
  device.revMinor = 11;
  EXPECT_EQ(deviceTitle(device), QStringLiteral("1769-L33ER/A LOGIX5333ER  ·  127.0.0.1"));
  EXPECT_EQ(deviceDetails(device), QStringLiteral("Rev 33.11  ·  SN 1234567  ·  Typ 0x2e  ·  Code 166"));
}

TEST(ConnectionForm, ControlState) {
  // Zero means STOP and any other value RUN, negative ones included.
  EXPECT_EQ(controlState(0), QStringLiteral("STOP"));
  EXPECT_EQ(controlState(-1), QStringLiteral("RUN"));
}
