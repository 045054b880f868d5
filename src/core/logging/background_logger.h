#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include "core/exchange/file_io.h"
#include "core/logging/sample_log.h"

namespace velmora {

class EipService;
class KeyValueStore;

// One tag the background logger records: read as a real ("r" true) or as an integer.
struct LoggedTag {
  QString name;      // "t"
  bool real = true;  // "r"

  // Throws std::runtime_error on a value of the wrong JSON type.
  static LoggedTag fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  bool operator==(const LoggedTag&) const = default;
};

// Records a list of controller tags at a fixed interval for as long as it runs, whichever screen
// is open. The tag list and the interval are kept in the store ("bglog_tags", "bglog_interval");
// the samples only in memory, at most SampleLog::kMaxSamples of them. A program start never
// resumes recording.
//
// A recording step reads the integer tags with one one-shot batch and the real tags one after the
// other as REALs, all in the background, and appends one sample with every value read; why a tag
// gave no value is kept until a later step reads it. Only one step runs at a time: a timer tick
// during a step, or while the controller is not connected, is dropped. Lives on the UI thread;
// changed() follows every change of its state.
class BackgroundLogger : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultInterval = 5;
  static constexpr int kMinInterval = 1;
  static constexpr int kMaxInterval = 3600;

  BackgroundLogger(EipService* eip, KeyValueStore* store, QObject* parent = nullptr);

  // Reads the interval (5 when absent) and the tag list; a stored list that cannot be read leaves
  // the list empty.
  void load();

  const QList<LoggedTag>& tags() const { return m_tags; }
  QStringList tagNames() const;
  int interval() const { return m_interval; }
  bool running() const { return m_running; }
  const SampleLog& samples() const { return m_samples; }
  // Why the last step that read the tag got no value from it; none once it reads again.
  std::optional<QString> failureFor(const QString& name) const;

  // Trimmed; nothing for an empty name or one already listed.
  void addTag(const QString& name, bool real);
  // Nothing for a position outside the list. The samples keep the tag's values, the export no
  // longer lists it; its failure goes.
  void removeTag(int position);
  // Clamped to 1..3600 seconds; a running logger takes its next step one new interval later.
  void setInterval(int seconds);
  // Nothing while running or without tags; otherwise records at once and then every interval.
  void start();
  void stop();
  void clear();
  // Adds one sample as a recording step does (nothing when the values are empty) and notifies.
  void record(const MicroDateTime& time, const PlcValues& values);

  // Per listed tag with at least one value.
  QMap<QString, TagStats> stats() const { return m_samples.stats(tagNames()); }
  // The export text (see LogCsv), UTF-8.
  QByteArray toCsv() const;
  // Makes the export text from a copy of the samples and writes it to the path, both on a worker
  // thread; the UI thread only copies the samples.
  QFuture<FileResult> writeCsv(const QString& path) const;

 Q_SIGNALS:
  void changed();

 private:
  struct Step;

  void tick();
  void readNextReal(const std::shared_ptr<Step>& step);
  void finishStep(const std::shared_ptr<Step>& step);
  void save();

  EipService* m_eip;
  KeyValueStore* m_store;
  QList<LoggedTag> m_tags;
  int m_interval = kDefaultInterval;
  bool m_running = false;
  bool m_busy = false;
  SampleLog m_samples;
  QMap<QString, QString> m_failures;
  QTimer m_timer;
};

}  // namespace velmora
