// The live values of the I/O list: what one refresh reads, how its values merge into the store of
// values by tag and type, and the row range the table repaints.

#include "core/io_check/io_live_values.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::io_check;

namespace {

IoPoint livePoint(IoKind kind, const QString& tag, const QString& dataType = {}) {
  IoPoint p(QStringLiteral("io_") + tag, kind, dataType);
  p.tag = tag;
  return p;
}

QList<IoPoint> livePlant() {
  return {livePoint(IoKind::digitalIn, QStringLiteral("DI1")),
          livePoint(IoKind::analogIn, QStringLiteral("AI_Real")),
          livePoint(IoKind::digitalOut, QStringLiteral("DO1")),
          livePoint(IoKind::digitalIn, QString()),
          livePoint(IoKind::digitalOut, QStringLiteral("DI1")),  // the same tag as the first point
          livePoint(IoKind::analogOut, QStringLiteral("AO_Dint"), QStringLiteral("DINT")),
          livePoint(IoKind::tempIn, QStringLiteral("AI_Real")),
          livePoint(IoKind::analogIn, QStringLiteral("AI_Real"), QStringLiteral("INT")),
          livePoint(IoKind::tempIn, QString())};
}

// How the points of livePlant() are read.
const PlcTagRef kDi1{QStringLiteral("DI1"), DataType::boolean};
const PlcTagRef kDo1{QStringLiteral("DO1"), DataType::boolean};
const PlcTagRef kAiReal{QStringLiteral("AI_Real"), DataType::real};
const PlcTagRef kAiRealAsInt{QStringLiteral("AI_Real"), DataType::integer};
const PlcTagRef kAoDint{QStringLiteral("AO_Dint"), DataType::doubleInt};

// The values of one refresh; failures are tags that gave none, with the reason.
PlcReadings readings(QMap<PlcTagRef, PlcValue> values, QMap<PlcTagRef, QString> failures = {}) {
  return {std::move(values), std::move(failures), {}};
}

}  // namespace

TEST(IoRefreshTags, EachTagOncePerTypeInListOrder) {
  // Digital points as BOOL; each analog point by its type; a tag read the same way is read once.
  EXPECT_EQ(refreshTags(livePlant()), (QList<PlcTagRef>{kDi1, kAiReal, kDo1, kAoDint, kAiRealAsInt}));
  EXPECT_EQ(refreshTags({livePoint(IoKind::analogIn, QStringLiteral("P"), QStringLiteral("lreal"))}),
            (QList<PlcTagRef>{{QStringLiteral("P"), DataType::longReal}}));
  EXPECT_TRUE(refreshTags({}).isEmpty());
  EXPECT_TRUE(refreshTags({livePoint(IoKind::digitalIn, QString())}).isEmpty());
}

TEST(IoLiveValues, MergeKeepsOldValuesAndReportsTheChangedShownRows) {
  const QList<IoPoint> points = livePlant();
  const QList<int> shown = {0, 1, 2, 4, 5, 6};
  IoLiveValues values;

  // The first refresh: every shown row with a tag got a value.
  EXPECT_EQ(
      values.merge(readings({{kDi1, qint64(1)}, {kDo1, qint64(0)}, {kAiReal, 21.5}, {kAoDint, qint64(1200)}}),
                   points, shown),
      (IoRowRange{0, 5}));
  EXPECT_EQ(values.value(kAoDint), IoValue(qint64(1200)));

  // Nothing new: no repaint. A refresh without a value for a tag (disconnected) leaves its value.
  EXPECT_FALSE(values.merge(readings({{kDo1, qint64(0)}}), points, shown));
  EXPECT_FALSE(values.merge({}, points, shown));
  EXPECT_EQ(values.value(kAiReal), IoValue(21.5));

  // One tag changed: the range spans every shown row of that tag.
  EXPECT_EQ(values.merge(readings({{kDi1, qint64(0)}}), points, shown), (IoRowRange{0, 3}));
  // Sorted rows: positions in the shown list count, not positions in the I/O list.
  EXPECT_EQ(values.merge(readings({{kAoDint, qint64(7)}}), points, {5, 0, 1}), (IoRowRange{0, 0}));
  // A change of a tag no shown row has: stored, nothing to repaint.
  EXPECT_FALSE(
      values.merge(readings({{{QStringLiteral("Other"), DataType::doubleInt}, qint64(3)}}), points, shown));
  EXPECT_EQ(values.value({QStringLiteral("Other"), DataType::doubleInt}), IoValue(qint64(3)));
  // The same tag read as an INT is a reading of its own: only its points change, the REAL's keep
  // their value.
  EXPECT_EQ(values.merge(readings({{kAiRealAsInt, qint64(21)}}), points, {0, 1, 7}), (IoRowRange{2, 2}));
  EXPECT_EQ(values.value(kAiReal), IoValue(21.5));
  EXPECT_EQ(values.value(kAiRealAsInt), IoValue(qint64(21)));
  EXPECT_EQ(values.size(), 6);
}

TEST(IoLiveValues, AFailedReadKeepsTheLastValueAndItsReasonUntilTheTagReadsAgain) {
  const QList<IoPoint> points = livePlant();
  const QList<int> shown = {0, 1, 2, 4, 5, 6};
  IoLiveValues values;
  values.merge(readings({{kDi1, qint64(1)}, {kAiReal, 21.5}}), points, shown);

  const QString reason = QStringLiteral("tag not found / PLCTAG_ERR_NOT_FOUND");
  EXPECT_EQ(values.merge(readings({}, {{kAiReal, reason}}), points, shown), (IoRowRange{1, 5}));
  EXPECT_EQ(values.failure(kAiReal), reason);
  EXPECT_EQ(values.value(kAiReal), IoValue(21.5));
  // The same reason again repaints nothing; another one does.
  EXPECT_FALSE(values.merge(readings({}, {{kAiReal, reason}}), points, shown));
  EXPECT_EQ(values.merge(readings({}, {{kAiReal, QStringLiteral("timeout")}}), points, shown),
            (IoRowRange{1, 5}));
  // A tag never read before fails without a value.
  values.merge(readings({}, {{kDo1, reason}}), points, shown);
  EXPECT_FALSE(values.value(kDo1));
  EXPECT_EQ(values.failure(kDo1), reason);

  // A read that gives the old value again ends the failure, and the cell changes back.
  EXPECT_EQ(values.merge(readings({{kAiReal, 21.5}}), points, shown), (IoRowRange{1, 5}));
  EXPECT_FALSE(values.failure(kAiReal));
  // A tag read two ways in one refresh: each reading stands for its own points.
  values.merge(readings({{kAiRealAsInt, qint64(21)}}, {{kAiReal, reason}}), points, shown);
  EXPECT_EQ(values.failure(kAiReal), reason);
  EXPECT_FALSE(values.failure(kAiRealAsInt));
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
