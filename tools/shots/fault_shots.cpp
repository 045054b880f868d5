/*
 * Fills the project's fault list with made-up faults and brings their state up to date for a
 * screenshot. pollDemoFaults joins demoFaults with the caller's extra faults, stores the result in
 * the settings and, when a controller is connected, blocks in a nested event loop until the fault
 * monitor has finished one poll. A time limit ends the wait as well, so a caller gets control back
 * either way.
 */
#include "fault_shots.h"

#include "core/faults/fault_monitor.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"

#include <QEventLoop>
#include <QTimer>

namespace velmora {

QList<Fault> demoFaults() {
  // The id comes from the tag, as in "f_shot_Plant_Start", so the tags in this list have to differ
  // for the ids to stay unique.
  auto make = [](const char* label, const char* tag, const char* category) {
    Fault f;
    f.id = QStringLiteral("f_shot_") + QString::fromUtf8(tag);
    f.label = QString::fromUtf8(label);
    f.tag = QString::fromUtf8(tag);
    f.category = QString::fromUtf8(category);
    return f;
  };
  Fault overload = make("Überlast Pumpe 1", "Fault_PumpOverload", "Heizung");
  overload.ackTag = QStringLiteral("Alarm_Horn");
  overload.marked = true;
  Fault manual = make("Handbetrieb Heizkreis", "Mode_Heating", "Heizung");
  Fault room = make("Raumtemperatur zu hoch", "Setpoint_Room", "Lüftung");
  room.analog = true;
  room.max = 20.0;
  room.marked = true;
  Fault release = make("Anlage nicht freigegeben", "Plant_Start", "Anlage");
  release.inverted = true;
  release.ackTag = QStringLiteral("Plant_Start");
  Fault flow = make("Vorlauftemperatur", "Program:Heating.Setpoint", "Heizung");
  flow.analog = true;
  flow.min = 40.0;
  flow.max = 60.0;
  return {overload, manual, room, release, flow, make("", "Burner.Fault", "Brenner")};
}

QList<Fault> unreadableFaults() {
  Fault pressure;
  pressure.id = QStringLiteral("f_shot_typo");
  pressure.label = QStringLiteral("Niederdruck Heizkreis");
  pressure.tag = QStringLiteral("Fault_LowPresure");
  pressure.category = QStringLiteral("Heizung");
  Fault outdoor;
  outdoor.id = QStringLiteral("f_shot_offline");
  outdoor.label = QStringLiteral("Außenfühler");
  outdoor.tag = QStringLiteral("Sensor_Offline");
  outdoor.category = QStringLiteral("Anlage");
  outdoor.analog = true;
  outdoor.min = -30.0;
  outdoor.max = 45.0;
  return {pressure, outdoor};
}

void pollDemoFaults(AppContext* ctx, const QList<Fault>& extra) {
  const QList<Fault> wanted = demoFaults() + extra;
  // The list is written only when it differs. A call with other extras replaces the whole list, so
  // extras from an earlier call do not pile up.
  if (ctx->settings->faults().items() != wanted) ctx->settings->faults().replaceAll(wanted);
  if (!ctx->eip->connected()) return;
  // The poll may end within pollNow() when its reads are over at once.
  QEventLoop loop;
  // quit() has no effect on a loop that is not running yet. Without this flag a poll that ended
  // inside pollNow() would leave exec() waiting for the full 8 seconds.
  bool finished = false;
  QTimer::singleShot(8000, &loop, &QEventLoop::quit);
  // With the loop as context object the connection ends when this function returns, so later polls
  // cannot reach the captured locals.
  QObject::connect(ctx->faults, &FaultMonitor::pollFinished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  ctx->faults->pollNow();
  if (!finished) loop.exec();
}

}  // namespace velmora
