// The reads of an HMI screen's poll cycle and how their results are kept.

#include "core/hmi/hmi_poll.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::hmi;

namespace {

// Fills just the fields that decide what is read. The further tags stay empty unless a case passes
// them, as the traffic light cases do.
HmiWidget polledElement(HmiWidgetKind kind, const QString& tag, const QString& type, const QString& tag2 = {},
                        const QString& tag3 = {}) {
  HmiWidget widget;
  widget.kind = kind;
  widget.tag = tag;
  widget.dataType = TagType::fromName(type);
  widget.tag2 = tag2;
  widget.tag3 = tag3;
  return widget;
}

HmiScreen screenOf(const QList<HmiWidget>& widgets) {
  return {QStringLiteral("hmi_1"), QStringLiteral("Halle"), widgets};
}

}  // namespace

TEST(HmiPollTest, CollectsEachTagOncePerType) {
  using K = HmiWidgetKind;
  struct Case {
    const char* name;
    QList<HmiWidget> widgets;
    QString dragged;
    QList<PlcTagRef> expected;
  };
  // The expected lists also fix the order, since two QLists are equal only when their elements
  // match position by position: tags come in the order in which the widgets first name them. In
  // the first case the tank repeats Level as REAL and adds nothing, while the DINT display makes a
  // second entry.
  const QList<Case> cases = {
      {"same tag, different types: read both ways",
       {polledElement(K::gauge, "Level", "REAL"), polledElement(K::digitalDisplay, "Level", "DINT"),
        polledElement(K::tank, "Level", "REAL"), polledElement(K::lamp, "Run", "BOOL")},
       {},
       {{"Level", DataType::real}, {"Level", DataType::doubleInt}, {"Run", DataType::boolean}}},
      {"text labels are never read, not even first",
       {polledElement(K::textLabel, "Note", "BOOL"), polledElement(K::textLabel, "Level", "DINT"),
        polledElement(K::tank, "Level", "REAL")},
       {},
       {{"Level", DataType::real}}},
      {"a BOOL traffic light reads its set lamp tags",
       {polledElement(K::trafficLight, "Red", "BOOL", "", "Green")},
       {},
       {{"Red", DataType::boolean}, {"Green", DataType::boolean}}},
      {"an integer traffic light reads its one tag",
       {polledElement(K::trafficLight, "State", "DINT", "Ignored", "Ignored2")},
       {},
       {{"State", DataType::doubleInt}}},
      {"the dragged slider's tag is left out",
       {polledElement(K::slider, "Setpoint", "REAL"), polledElement(K::gauge, "Setpoint", "REAL"),
        polledElement(K::lamp, "Run", "BOOL")},
       "Setpoint",
       {{"Run", DataType::boolean}}},
      {"elements without tags read nothing", {polledElement(K::lamp, "", "BOOL")}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dragged tag is compared by name and not by widget: in the slider case the gauge on
    // Setpoint drops out together with the slider, and Run is left.
    EXPECT_EQ(collectTags(screenOf(c.widgets), c.dragged), c.expected);
  }
}

TEST(HmiPollTest, MergingKeepsTagsTheReadMissedAndNoValueOfAFailedTag) {
  const PlcTagRef level{"Level", DataType::real};
  const PlcTagRef levelInt{"Level", DataType::doubleInt};
  const PlcTagRef run{"Run", DataType::boolean};
  const PlcTagRef pump{"Pump", DataType::boolean};
  const PlcTagRef count{"Count", DataType::doubleInt};
  // The state before the merge: three values known, and Count failing from an earlier cycle.
  TagValues values{{level, 10.0}, {run, 1.0}, {pump, 1.0}};
  TagFailures failures{{count, "tag not found"}};
  // Both maps are changed in place. The read brings Level in two types and Count, reports Pump as
  // failed and says nothing about Run, which therefore keeps its 1.0.
  mergeReadings(values, failures,
                {{{level, PlcValue(12.5)}, {levelInt, PlcValue(qint64(1))}, {count, PlcValue(qint64(7))}},
                 {{pump, "no answer in time"}},
                 {}});
  // Pump's old value would pass for a current one: it goes with the failure. Level keeps one
  // value per type.
  EXPECT_EQ(values, (TagValues{{level, 12.5}, {levelInt, 1.0}, {run, 1.0}, {count, 7.0}}));
  // Count was read this time, so its old failure is gone. A failure must not outlive a successful
  // read of the same tag.
  EXPECT_EQ(failures, (TagFailures{{pump, "no answer in time"}}));
}
