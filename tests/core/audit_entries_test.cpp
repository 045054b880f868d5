// The detail texts of the audit log: their shapes, and names that hold "%" stay as typed.

#include "core/audit/audit_entries.h"

#include <gtest/gtest.h>

using namespace velmora;

// Each pair holds a built text and the text expected of it, so another format needs just another
// row. Names carry "%1", "%2" or "%5" because places filled one after another would put a later
// value into such a name.
TEST(AuditEntries, DetailsKeepTheirShapeAndTheTextsAsTyped) {
  PlcConfig config;
  config.ip = QStringLiteral("127.0.0.1");
  // The slot follows the colon in the target text, where a port might be expected.
  config.slot = 2;
  Fault fault;
  fault.label = QStringLiteral("Pumpe %2 %5");
  fault.tag = QStringLiteral("P1_Fault");
  fault.ackTag = QStringLiteral("P1_Ack");
  // Without a label the text falls back to the tag, "P1_Fault".
  Fault unnamed = fault;
  unnamed.label.clear();
  // 61 seconds read "1m 01s", with padded seconds. A missing value is "null" in controlDetail()
  // but a dash in simReadDetail().
  const std::pair<QString, QString> cases[] = {
      {audit::targetDetail(config), "127.0.0.1:2"},
      {audit::disconnectDetail(config, 61), "127.0.0.1:2 · 1m 01s"},
      {audit::controlDetail("Run%1", 1, 1), "Run%1 = 1 (rückgelesen: 1)"},
      {audit::controlDetail("Run", 0, std::nullopt), "Run = 0 (rückgelesen: null)"},
      {audit::faultAckDetail(fault, 1), "Pumpe %2 %5 → P1_Ack=1"},
      {audit::faultAckDetail(unnamed, 0), "P1_Fault → P1_Ack=0"},
      {audit::browseDetail("10.0.0.1:0", 42), "10.0.0.1:0 → 42 tags"},
      {audit::writeDetail("Lüfter %1", "1.0", "Fan"), "Lüfter %1 = 1.0 → Fan"},
      {audit::analogWriteDetail("Vorlauf", "21.5", "°C", "TT1"), "Vorlauf = 21.5 °C → TT1"},
      {audit::modeWriteDetail("Steuerung 1", "Hand", "1", "Mode"), "Steuerung 1 (Hand=1) → Mode"},
      {audit::simWriteDetail("Level", "3"), "Level = 3"},
      {audit::simReadDetail({"Level", DataType::real}, std::nullopt), "Level (REAL) = —"},
      {audit::ioCommentDetail("P %3", "geprüft"), "P %3: geprüft"},
      {audit::ioPhotoDetail("P %1", 3), "P %1 (#3)"},
      {audit::failedDetail("Lüfter = 1.0 → Fan", "timed out"), "Lüfter = 1.0 → Fan — failed: timed out"},
      {audit::failedDetail("Lüfter = 1.0 → Fan", {}), "Lüfter = 1.0 → Fan — failed: no answer"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}
