// The reads of an HMI screen's poll cycle and the one-read-in-flight rule.

#include "core/hmi/hmi_poll.h"

#include <gtest/gtest.h>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include "support/await.h"

using namespace velmora;
using namespace velmora::hmi;

namespace {

HmiWidget element(HmiWidgetKind kind, const QString& tag, const QString& type, const QString& tag2 = {},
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

TEST(HmiPollTest, CollectsEachTagOnceTypedByItsFirstElement) {
  using K = HmiWidgetKind;
  struct Case {
    const char* name;
    QList<HmiWidget> widgets;
    QString dragged;
    QList<PlcTagRef> expected;
  };
  const QList<Case> cases = {
      {"same tag, different types: the first element's type",
       {element(K::gauge, "Level", "REAL"), element(K::digitalDisplay, "Level", "DINT"),
        element(K::lamp, "Run", "BOOL")},
       {},
       {{"Level", DataType::real}, {"Run", DataType::boolean}}},
      {"text labels are never read, not even first",
       {element(K::textLabel, "Note", "BOOL"), element(K::textLabel, "Level", "DINT"),
        element(K::tank, "Level", "REAL")},
       {},
       {{"Level", DataType::real}}},
      {"a BOOL traffic light reads its set lamp tags",
       {element(K::trafficLight, "Red", "BOOL", "", "Green")},
       {},
       {{"Red", DataType::boolean}, {"Green", DataType::boolean}}},
      {"an integer traffic light reads its one tag",
       {element(K::trafficLight, "State", "DINT", "Ignored", "Ignored2")},
       {},
       {{"State", DataType::doubleInt}}},
      {"the dragged slider's tag is left out",
       {element(K::slider, "Setpoint", "REAL"), element(K::gauge, "Setpoint", "REAL"),
        element(K::lamp, "Run", "BOOL")},
       "Setpoint",
       {{"Run", DataType::boolean}}},
      {"elements without tags read nothing", {element(K::lamp, "", "BOOL")}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collectTags(screenOf(c.widgets), c.dragged), c.expected);
  }
}

TEST(HmiPollTest, MergingKeepsTagsTheReadMissedAndNoValueOfAFailedTag) {
  TagValues values{{"Level", 10.0}, {"Run", 1.0}, {"Pump", 1.0}};
  TagFailures failures{{"Count", "tag not found"}};
  mergeReadings(
      values, failures,
      {{{"Level", PlcValue(12.5)}, {"Count", PlcValue(qint64(7))}}, {{"Pump", "no answer in time"}}});
  // Pump's old value would pass for a current one: it goes with the failure.
  EXPECT_EQ(values, (TagValues{{"Level", 12.5}, {"Run", 1.0}, {"Count", 7.0}}));
  EXPECT_EQ(failures, (TagFailures{{"Pump", "no answer in time"}}));
}

TEST(HmiPollTest, OneReadInFlightAndOnlyResultsWithNewsDelivered) {
  std::vector<std::unique_ptr<QPromise<PlcReadings>>> promises;
  int reads = 0;
  HmiPoller poller([&](const QList<PlcTagRef>&) {
    ++reads;
    promises.push_back(std::make_unique<QPromise<PlcReadings>>());
    promises.back()->start();
    return promises.back()->future();
  });
  QSignalSpy delivered(&poller, &HmiPoller::readingsArrived);
  const QList<PlcTagRef> tags{{"Level", DataType::real}};

  EXPECT_FALSE(poller.poll({}));  // nothing to read starts nothing
  ASSERT_TRUE(poller.poll(tags));
  EXPECT_TRUE(poller.busy());
  EXPECT_FALSE(poller.poll(tags));  // skipped, not queued
  EXPECT_EQ(reads, 1);

  promises[0]->addResult(PlcReadings{{{"Level", PlcValue(1.5)}}, {}});
  promises[0]->finish();
  WAIT_TRUE(!poller.busy());
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(delivered[0][0].value<PlcReadings>().values, (PlcValues{{"Level", PlcValue(1.5)}}));

  ASSERT_TRUE(poller.poll(tags));  // an empty answer clears busy and delivers nothing
  promises[1]->addResult(PlcReadings{});
  promises[1]->finish();
  WAIT_TRUE(!poller.busy());

  ASSERT_TRUE(poller.poll(tags));  // nor does a read that ends without a result
  promises[2]->future().cancel();
  promises[2]->finish();
  WAIT_TRUE(!poller.busy());
  EXPECT_EQ(delivered.size(), 1);

  ASSERT_TRUE(poller.poll(tags));  // a read that gave only failures is delivered: they are news
  promises[3]->addResult(PlcReadings{{}, {{"Level", "tag not found"}}});
  promises[3]->finish();
  WAIT_TRUE(!poller.busy());
  ASSERT_EQ(delivered.size(), 2);
  EXPECT_EQ(delivered[1][0].value<PlcReadings>().failures.value("Level"), "tag not found");
  EXPECT_EQ(reads, 4);
}
