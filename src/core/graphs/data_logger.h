#pragma once

#include "core/graphs/graph_recording.h"

#include <QHash>
#include <QObject>

#include <array>
#include <optional>

namespace velmora {

// The data logger behind the graphs: the watched tags, the recording switch and one capped
// series of samples per name. The graphs screen records its watches once a second while it is
// open; panels record their own values under names of their own ("{label} ({tag})"), which need
// no watch. Nothing is stored: the logger starts empty with every start of the program and lives
// as long as it. Used on the UI thread; changed() follows every change.
class DataLogger : public QObject {
  Q_OBJECT
 public:
  static constexpr qsizetype kMaxSamples = kGraphCapacity;
  // Colours of new watches, in turn.
  static constexpr std::array<qint64, 8> kPalette{0xFF40C4FF, 0xFFFF5252, 0xFF69F0AE, 0xFFFFD740,
                                                  0xFFE040FB, 0xFFFF6E40, 0xFF18FFFF, 0xFFB2FF59};

  explicit DataLogger(QObject* parent = nullptr);

  bool recording() const { return m_recording; }
  QList<WatchSeries> watches() const { return m_content.watches; }
  bool isWatched(const QString& tag) const;
  // The samples of a series in arrival order; empty when there is no such series.
  SampleRing samplesFor(const QString& name) const;
  // Series names in the order they were first recorded.
  QStringList seriesNames() const;
  // The oldest first sample over all series, also those without a watch; none without samples.
  std::optional<MicroDateTime> earliest() const;
  // The whole content as a value (shares the samples until the next change), to write elsewhere.
  GraphRecording content() const { return m_content; }

  void start();
  void stop();
  // Appends a sample at the current time while recording; the oldest goes once a series holds
  // kMaxSamples. A value that is not finite is not recorded: no chart or JSON file can carry it.
  // A value read clears the series' failure.
  void record(const QString& name, double value);
  // While recording, keeps why the series' tag gave no value, until a value comes again. Failures
  // are the current state of the reads, not part of the recording: nothing exports them.
  void recordFailure(const QString& name, const QString& reason);
  std::optional<QString> failureFor(const QString& name) const;
  // Nothing for an empty or already watched tag; the colour is the next one of the palette.
  void addWatch(const QString& tag, const TagType& type);
  // Removes every watch of the tag and its series.
  void removeWatch(const QString& tag);
  void setWatchColor(const QString& tag, qint64 color);
  // Drops every series; watches and the recording switch stay.
  void clear();

  Json exportJson() const;
  // Replaces the content with the export form once it was read completely; throws
  // std::runtime_error and changes nothing when it cannot be read. Recording stops.
  void importJson(const Json& json);
  // Replaces the content with one read elsewhere (a file parsed off the UI thread); recording stops.
  void replace(GraphRecording recording);
  QString toCsv() const { return m_content.toCsv(); }

 Q_SIGNALS:
  void changed();

 private:
  bool m_recording = false;
  GraphRecording m_content;
  QHash<QString, QString> m_failures;
};

}  // namespace velmora
