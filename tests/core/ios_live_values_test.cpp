// The live values of the I/O list: what one refresh reads, how its values merge into the store of
// values by tag, and the row range the table repaints.

#include "core/ios/io_live_values.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::ios;

namespace {

IoPoint point(IoKind kind, const QString& tag, const QString& dataType = {}) {
  IoPoint p(QStringLiteral("io_") + tag, kind, dataType);
  p.tag = tag;
  return p;
}

QList<IoPoint> plant() {
  return {point(IoKind::digitalIn, QStringLiteral("DI1")),
          point(IoKind::analogIn, QStringLiteral("AI_Real")),
          point(IoKind::digitalOut, QStringLiteral("DO1")),
          point(IoKind::digitalIn, QString()),
          point(IoKind::digitalOut, QStringLiteral("DI1")),  // the same tag as the first point
          point(IoKind::analogOut, QStringLiteral("AO_Dint"), QStringLiteral("DINT")),
          point(IoKind::tempIn, QStringLiteral("AI_Real")),
          point(IoKind::analogIn, QStringLiteral("AI_Real"), QStringLiteral("INT")),
          point(IoKind::tempIn, QString())};
}

// The values of one refresh; failures are tags that gave none, with the reason.
PlcReadings readings(PlcValues values, QMap<QString, QString> failures = {}) {
  return {std::move(values), std::move(failures)};
}

}  // namespace

TEST(IoRefreshPlan, DigitalTagsInOneBatchAnalogPointsByTheirType) {
  const IoRefreshPlan plan = planRefresh(plant());
  EXPECT_EQ(plan.digital, (QList<PlcTagRef>{{QStringLiteral("DI1"), DataType::boolean},
                                            {QStringLiteral("DO1"), DataType::boolean}}));
  // Each analog point is read by its type; a tag read the same way is read once.
  EXPECT_EQ(plan.analog, (QList<PlcTagRef>{{QStringLiteral("AI_Real"), DataType::real},
                                           {QStringLiteral("AO_Dint"), DataType::doubleInt},
                                           {QStringLiteral("AI_Real"), DataType::integer}}));
  EXPECT_EQ(planRefresh({point(IoKind::analogIn, QStringLiteral("P"), QStringLiteral("lreal"))}).analog,
            (QList<PlcTagRef>{{QStringLiteral("P"), DataType::longReal}}));
  EXPECT_TRUE(planRefresh({}).isEmpty());
  EXPECT_TRUE(planRefresh({point(IoKind::digitalIn, QString())}).isEmpty());
}

TEST(IoLiveValues, MergeKeepsOldValuesAndReportsTheChangedShownRows) {
  const QList<IoPoint> points = plant();
  const QList<int> shown = {0, 1, 2, 4, 5, 6};
  IoLiveValues values;

  // The first refresh: every shown row with a tag got a value.
  EXPECT_EQ(values.merge(readings({{QStringLiteral("DI1"), qint64(1)},
                                   {QStringLiteral("DO1"), qint64(0)},
                                   {QStringLiteral("AI_Real"), 21.5},
                                   {QStringLiteral("AO_Dint"), qint64(1200)}}),
                         points, shown),
            (IoRowRange{0, 5}));
  EXPECT_EQ(values.value(QStringLiteral("AO_Dint")), IoValue(qint64(1200)));

  // Nothing new: no repaint. A refresh without a value for a tag (disconnected) leaves its value.
  EXPECT_FALSE(values.merge(readings({{QStringLiteral("DO1"), qint64(0)}}), points, shown));
  EXPECT_FALSE(values.merge({}, points, shown));
  EXPECT_EQ(values.value(QStringLiteral("AI_Real")), IoValue(21.5));

  // One tag changed: the range spans every shown row of that tag.
  EXPECT_EQ(values.merge(readings({{QStringLiteral("DI1"), qint64(0)}}), points, shown), (IoRowRange{0, 3}));
  // Sorted rows: positions in the shown list count, not positions in the I/O list.
  EXPECT_EQ(values.merge(readings({{QStringLiteral("AO_Dint"), qint64(7)}}), points, {5, 0, 1}),
            (IoRowRange{0, 0}));
  // A change of a tag no shown row has: stored, nothing to repaint.
  EXPECT_FALSE(values.merge(readings({{QStringLiteral("Other"), qint64(3)}}), points, shown));
  EXPECT_EQ(values.value(QStringLiteral("Other")), IoValue(qint64(3)));
  // The same number read the other way is a change (an integer after a real).
  EXPECT_EQ(values.merge(readings({{QStringLiteral("AI_Real"), qint64(21)}}), points, shown),
            (IoRowRange{1, 5}));
  EXPECT_EQ(values.size(), 5);
}

TEST(IoLiveValues, AFailedReadKeepsTheLastValueAndItsReasonUntilTheTagReadsAgain) {
  const QList<IoPoint> points = plant();
  const QList<int> shown = {0, 1, 2, 4, 5, 6};
  IoLiveValues values;
  values.merge(readings({{QStringLiteral("DI1"), qint64(1)}, {QStringLiteral("AI_Real"), 21.5}}), points,
               shown);

  const QString reason = QStringLiteral("tag not found / PLCTAG_ERR_NOT_FOUND");
  EXPECT_EQ(values.merge(readings({}, {{QStringLiteral("AI_Real"), reason}}), points, shown),
            (IoRowRange{1, 5}));
  EXPECT_EQ(values.failure(QStringLiteral("AI_Real")), reason);
  EXPECT_EQ(values.value(QStringLiteral("AI_Real")), IoValue(21.5));
  // The same reason again repaints nothing; another one does.
  EXPECT_FALSE(values.merge(readings({}, {{QStringLiteral("AI_Real"), reason}}), points, shown));
  EXPECT_EQ(
      values.merge(readings({}, {{QStringLiteral("AI_Real"), QStringLiteral("timeout")}}), points, shown),
      (IoRowRange{1, 5}));
  // A tag never read before fails without a value.
  values.merge(readings({}, {{QStringLiteral("DO1"), reason}}), points, shown);
  EXPECT_FALSE(values.value(QStringLiteral("DO1")));
  EXPECT_EQ(values.failure(QStringLiteral("DO1")), reason);

  // A read that gives the old value again ends the failure, and the cell changes back.
  EXPECT_EQ(values.merge(readings({{QStringLiteral("AI_Real"), 21.5}}), points, shown), (IoRowRange{1, 5}));
  EXPECT_FALSE(values.failure(QStringLiteral("AI_Real")));
  // A value and a failure of the same tag in one refresh (read twice, by two types): the value wins.
  values.merge(readings({{QStringLiteral("DI1"), qint64(0)}}, {{QStringLiteral("DI1"), reason}}), points,
               shown);
  EXPECT_FALSE(values.failure(QStringLiteral("DI1")));
  EXPECT_EQ(values.value(QStringLiteral("DI1")), IoValue(qint64(0)));
}

TEST(IoLiveValues, ValueCells) {
  EXPECT_FALSE(isOn(std::nullopt));
  EXPECT_FALSE(isOn(IoValue(qint64(0))));
  EXPECT_TRUE(isOn(IoValue(qint64(-1))));
  EXPECT_TRUE(isOn(IoValue(0.5)));

  EXPECT_EQ(valueText(std::nullopt, QStringLiteral("°C")), QStringLiteral("—"));
  EXPECT_EQ(valueText(IoValue(21.456), QStringLiteral("°C")), QStringLiteral("21.46 °C"));
  EXPECT_EQ(valueText(IoValue(-0.5), QString()), QStringLiteral("-0.50"));
  EXPECT_EQ(valueText(IoValue(qint64(1200)), QStringLiteral("rpm")), QStringLiteral("1200 rpm"));
  EXPECT_EQ(valueText(IoValue(qint64(-7)), QString()), QStringLiteral("-7"));
}
