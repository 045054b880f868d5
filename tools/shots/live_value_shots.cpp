/*
 * Prepares the logging, graphs and tag browser screens so that they open with values next to a tag
 * that gives none. The first two get a made-up past computed with sine and then start their
 * logger, which carries on from the controller. The tag browser has no prepared data: a timer
 * waits for its tag listing, then starts the reads and scrolls to the sensor.
 */
#include "live_value_shots.h"

#include "core/graphs/data_logger.h"
#include "core/logging/background_logger.h"
#include "ui/frame/app_context.h"
#include "ui/screens/graphs/graphs_screen.h"
#include "ui/screens/logging/logging_screen.h"
#include "ui/screens/tag_browser/tag_browser_screen.h"
#include "ui/screens/tag_browser/tag_tree_model.h"

#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <numbers>

namespace velmora {

namespace {

// The demo plant's sine of a tag, at a time in seconds.
double sine(double seconds, double low, double high, double period) {
  // Swings between low and high: with -5, 15 and a period of 120 it gives 5 at 0 s, 15 at 30 s and
  // -5 at 90 s. The detour through float leaves the precision of a 32-bit value.
  return double(float(low + (high - low) * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * seconds / period))));
}

}  // namespace

ScaffoldShell* loggingLiveShot(AppContext* ctx) {
  BackgroundLogger* logger = ctx->backgroundLogger;
  // Tags, past samples and interval are set up only while the logger is empty, so a second shot
  // does not add the hour again.
  if (logger->samples().isEmpty()) {
    logger->addTag(QStringLiteral("Outdoor_Temp"), true);
    logger->addTag(QStringLiteral("Program:Heating.Flow_Temp"), true);
    logger->addTag(QStringLiteral("Tank_Level_Raw"), false);
    logger->addTag(QStringLiteral("Sensor_Offline"), true);
    const qint64 now = MicroDateTime::currentDateTime().microsSinceEpoch();
    // Runs from 720 * 5 = 3600 s ago down to 5 s ago, so the samples are recorded oldest first.
    // The variable seconds is the age of a sample, not a time of day.
    for (int i = 720; i > 0; --i) {
      const double seconds = i * 5.0;
      // Sensor_Offline is logged but gets no entry here, so it has no past values. The raw level
      // is a ramp over each 60 s: an age of 45 s gives 0.75 * 27648 = 20736.
      logger->record(MicroDateTime::fromMicrosSinceEpoch(now - qint64(seconds * 1e6)),
                     {{QStringLiteral("Outdoor_Temp"), sine(seconds, -5, 15, 120)},
                      {QStringLiteral("Program:Heating.Flow_Temp"), sine(seconds, 45, 65, 90)},
                      {QStringLiteral("Tank_Level_Raw"), qint64(std::fmod(seconds, 60) / 60 * 27648)}});
    }
    logger->setInterval(1);
  }
  logger->start();
  return new LoggingScreen(ctx);
}

ScaffoldShell* graphsCannotReadShot(AppContext* ctx) {
  // Five minutes of two of the plant's curves up to now, and a sensor that never answers; the
  // screen's own sampling then goes on from the controller.
  GraphRecording recording;
  recording.watches = {{QStringLiteral("Outdoor_Temp"), DataType::real, DataLogger::kPalette[0]},
                       {QStringLiteral("Program:Heating.Flow_Temp"), DataType::real, DataLogger::kPalette[1]},
                       {QStringLiteral("Sensor_Offline"), DataType::real, DataLogger::kPalette[2]}};
  // Only the first two watches get a series; the sensor is watched without any samples.
  recording.series = {{recording.watches[0].tag}, {recording.watches[1].tag}};
  const MicroDateTime now = MicroDateTime::currentDateTime();
  for (int t = 300; t > 0; --t) {
    const MicroDateTime at =
        MicroDateTime::fromMicrosSinceEpoch(now.microsSinceEpoch() - qint64(t) * 1'000'000);
    // The phase follows absolute time rather than the sample's age, so the curve has the same
    // value at a given instant whenever the shot is taken.
    const double seconds = double(at.microsSinceEpoch()) / 1e6;
    recording.series[0].samples.append({at, sine(seconds, -5, 15, 120)});
    recording.series[1].samples.append({at, sine(seconds, 45, 65, 90)});
  }
  // The prepared samples go in before sampling starts, so newly taken ones come after them.
  ctx->dataLogger->replace(recording);
  ctx->dataLogger->start();
  return new GraphsScreen(ctx);
}

ScaffoldShell* tagBrowserCannotReadShot(AppContext* ctx) {
  // The listing, then every top-level tag read, shown at the sensor that cannot be read.
  auto* screen = new TagBrowserScreen(ctx);
  screen->load();
  // The screen owns the timer and is also the context of the connection, so closing the screen
  // early ends the polling with it.
  auto* wait = new QTimer(screen);
  wait->setInterval(20);
  QObject::connect(wait, &QTimer::timeout, screen, [screen, wait] {
    if (screen->loading()) return;
    wait->stop();
    // Loading can end without a tag list. The timer is already stopped by then, so the screen is
    // simply left as it is.
    if (!screen->tags()) return;
    screen->model()->readAll({});
    screen->tree()->scrollTo(screen->model()->indexOfPath(QStringLiteral("Sensor_Offline")),
                             QAbstractItemView::PositionAtCenter);
  });
  wait->start();
  return screen;
}

}  // namespace velmora
