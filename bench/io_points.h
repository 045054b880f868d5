#pragma once

// The generated project of the I/O list's benchmarks.

#include "core/io_check/io_list_rules.h"
#include "core/io_check/io_live_values.h"
#include "core/model/plant.h"

#include <QList>

namespace velmora::bench {

inline constexpr int kIoPoints = 10'000;

// 10,000 points in 40 plants of 250, 60 % digital, every seventh analog point a DINT, the four
// statuses in turn, every fifth with a comment and every third marked.
inline const QList<IoPoint>& ioProject() {
  static const QList<IoPoint> points = [] {
    constexpr IoKind kinds[] = {IoKind::digitalIn, IoKind::digitalOut, IoKind::digitalIn,  IoKind::analogIn,
                                IoKind::tempIn,    IoKind::digitalIn,  IoKind::digitalOut, IoKind::analogOut,
                                IoKind::digitalIn, IoKind::analogIn};
    QList<IoPoint> list;
    list.reserve(kIoPoints);
    for (int i = 0; i < kIoPoints; ++i) {
      const IoKind kind = kinds[i % 10];
      IoPoint p(QStringLiteral("io_%1").arg(i), kind,
                i % 7 == 0 && io_check::isAnalog(kind) ? QStringLiteral("DINT") : QString());
      const int plant = i / 250;
      p.label = QStringLiteral("Pumpe HK%1 Betrieb %2").arg(plant).arg(i);
      p.tag = QStringLiteral("Program:HK%1.Point_%2").arg(plant).arg(i);
      p.plantId = QStringLiteral("=HK%1.P%2").arg(plant).arg(i % 250, 3, 10, QLatin1Char('0'));
      p.terminal = QStringLiteral("X%1:%2").arg(plant).arg(i % 250);
      p.cable = QStringLiteral("1W%1").arg(1000 + i);
      p.unit = io_check::isAnalog(kind) ? QStringLiteral("°C") : QString();
      p.status = IoCheckStatus(i % 4);
      p.comment = i % 5 == 0 ? QStringLiteral("Klemme nachziehen, Fühler prüfen") : QString();
      p.marked = i % 3 == 0;
      list.append(p);
    }
    return list;
  }();
  return points;
}

// The values one refresh of the project brings back, one for each tag read; `round` moves one
// value in `every`.
inline PlcReadings ioRefresh(int round, int every) {
  const QList<PlcTagRef> tags = io_check::refreshTags(ioProject());
  PlcReadings read;
  for (int i = 0; i < tags.size(); ++i) {
    const bool moves = i % every == 0;
    if (tags[i].type == DataType::boolean)
      read.values.insert(tags[i], qint64(moves ? round % 2 : 0));
    else if (tags[i].type == DataType::real)
      read.values.insert(tags[i], PlcValue(moves ? round + 0.5 : 20.5));
    else
      read.values.insert(tags[i], PlcValue(qint64(moves ? round : 20)));
  }
  return read;
}

}  // namespace velmora::bench
