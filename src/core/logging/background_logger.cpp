/*
 * Chains each recording step through futures: tick() starts the integer batch, its continuation
 * starts the real reads, and finishStep() passes what arrived to the sample log. The stages share
 * one Step object, and m_busy stays set from tick() to finishStep(), so steps cannot overlap.
 * Changes to the tag list or interval are saved before changed() goes out, and load() restores
 * them. The export hands the current tag names and samples to LogCsv.
 */
#include "core/logging/background_logger.h"

#include "core/logging/log_csv.h"
#include "core/model/json_util.h"
#include "core/plc/eip_service.h"
#include "core/store/key_value_store.h"

#include <QFileInfo>
#include <QtConcurrent>

#include <algorithm>

namespace velmora {

namespace {

// Settings stored under other keys would not be found: load() would then give the default interval
// and an empty list.
const QString kIntervalKey = QStringLiteral("bglog_interval");
const QString kTagsKey = QStringLiteral("bglog_tags");

}  // namespace

LoggedTag LoggedTag::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("LoggedTag"));
  return {r.text("t"), r.boolean("r", true)};
}

Json LoggedTag::toJson() const {
  return {{"t", textToJson(name)}, {"r", real}};
}

// The values of one recording step as they come in, and why the others gave none.
struct BackgroundLogger::Step {
  // Copied from the tag list when the step starts, so adding or removing a tag meanwhile cannot
  // shift the position in next.
  QStringList reals;
  qsizetype next = 0;
  PlcReadings readings;
};

BackgroundLogger::BackgroundLogger(EipService* eip, KeyValueStore* store, QObject* parent)
    : QObject(parent), m_eip(eip), m_store(store) {
  connect(&m_timer, &QTimer::timeout, this, &BackgroundLogger::tick);
}

void BackgroundLogger::load() {
  // Clamped while still 64 bits wide, then narrowed. A stored 4294967297 becomes 3600 this way;
  // narrowed to int first it would turn into 1.
  m_interval = int(std::clamp<qint64>(m_store->getInt(kIntervalKey).value_or(kDefaultInterval), kMinInterval,
                                      kMaxInterval));
  m_tags.clear();
  if (const auto text = m_store->getUtf8(kTagsKey)) {
    try {
      m_tags =
          listFromJson<LoggedTag>(Json::parse(text->cbegin(), text->cend()), QStringLiteral("bglog_tags"));
    } catch (const std::exception&) {
      m_tags.clear();  // left empty without a word; the stored text stays until the next change
    }
  }
  Q_EMIT changed();
}

std::optional<QString> BackgroundLogger::failureFor(const QString& name) const {
  const auto it = m_failures.constFind(name);
  if (it == m_failures.cend()) return std::nullopt;
  return *it;
}

// Keeps the list order, which is also the column order of the export.
QStringList BackgroundLogger::tagNames() const {
  QStringList names;
  names.reserve(m_tags.size());
  for (const LoggedTag& tag : m_tags) names.append(tag.name);
  return names;
}

// Expects the members to hold their new values already; it writes both settings whichever one
// changed and leaves the signal to the caller.
void BackgroundLogger::save() {
  m_store->setInt(kIntervalKey, m_interval);
  m_store->setString(kTagsKey, QString::fromStdString(listToJson(m_tags).dump()));
}

void BackgroundLogger::addTag(const QString& name, bool real) {
  const QString trimmed = name.trimmed();
  // Compared after trimming and with case: " x " repeats "x", but "X" is another tag. Names must
  // stay unique because failures and sample columns are found by name.
  if (trimmed.isEmpty() || tagNames().contains(trimmed)) return;
  m_tags.append({trimmed, real});
  save();
  Q_EMIT changed();
}

void BackgroundLogger::removeTag(int position) {
  if (position < 0 || position >= m_tags.size()) return;
  m_failures.remove(m_tags.takeAt(position).name);
  save();
  Q_EMIT changed();
}

void BackgroundLogger::setInterval(int seconds) {
  m_interval = std::clamp(seconds, kMinInterval, kMaxInterval);
  save();
  // Starting an active timer again restarts its countdown. When stopped, the new value is only
  // stored and start() picks it up.
  if (m_running) m_timer.start(m_interval * 1000);
  Q_EMIT changed();
}

void BackgroundLogger::start() {
  if (m_running || m_tags.isEmpty()) return;
  m_running = true;
  m_timer.start(m_interval * 1000);
  // The timer first fires after a full interval, so the first step is started by hand.
  tick();
  Q_EMIT changed();
}

void BackgroundLogger::stop() {
  m_running = false;
  m_timer.stop();
  Q_EMIT changed();
}

// Drops only the samples; the tag list, the failures and the running state stay.
void BackgroundLogger::clear() {
  m_samples.clear();
  Q_EMIT changed();
}

void BackgroundLogger::record(const MicroDateTime& time, const PlcValues& values) {
  if (values.isEmpty()) return;
  m_samples.append(time, values);
  Q_EMIT changed();
}

void BackgroundLogger::tick() {
  if (m_busy || !m_eip->connected()) return;
  m_busy = true;
  // Shared because the step outlives this call: each continuation holds a reference until the last
  // read is done.
  auto step = std::make_shared<Step>();
  QStringList integers;
  for (const LoggedTag& tag : m_tags) (tag.real ? step->reals : integers).append(tag.name);
  // The real reads start only from this continuation, even when there are no integer tags. Passing
  // this as context runs it on the logger's thread, so members need no lock.
  m_eip->readBatch(untypedTagRefs(integers), PlcRoute::oneShot)
      .then(this, [this, step](const PlcReadings& readings) {
        step->readings = readings;
        readNextReal(step);
      });
}

// Calls itself again from each reply until next reaches the end. With two reals, next goes 0, 1, 2
// and the third call finishes the step. A failed read is noted and does not end the chain.
void BackgroundLogger::readNextReal(const std::shared_ptr<Step>& step) {
  if (step->next == step->reals.size()) {
    finishStep(step);
    return;
  }
  const QString name = step->reals.at(step->next++);
  m_eip->readWithReason({name, DataType::real}).then(this, [this, step, name](const PlcReading& reading) {
    if (reading.value)
      step->readings.setValue({name, DataType::real}, *reading.value);
    else
      step->readings.setFailure({name, DataType::real}, reading.failure);
    readNextReal(step);
  });
}

void BackgroundLogger::finishStep(const std::shared_ptr<Step>& step) {
  // Released before the signals below, so a slot that restarts the logger can begin a step at
  // once.
  m_busy = false;
  // Every listed tag is read in every step: its failures are the whole current picture.
  QMap<QString, QString> failures = step->readings.failuresByName();
  // Compared before the old map is replaced. A step without values signals only when the reasons
  // differ, so a lasting failure does not notify at every interval.
  const bool failuresChanged = failures != m_failures;
  m_failures = std::move(failures);
  if (!step->readings.values.isEmpty())
    record(MicroDateTime::currentDateTime(), step->readings.valuesByName());
  else if (failuresChanged)
    Q_EMIT changed();
}

QByteArray BackgroundLogger::toCsv() const {
  return LogCsv::encode(tagNames(), m_samples);
}

QFuture<FileResult> BackgroundLogger::writeCsv(const QString& path) const {
  // The captures are copies and this is not among them, so the worker never touches the logger
  // while it goes on recording.
  return QtConcurrent::run([tags = tagNames(), samples = m_samples, path] {
    const QFileInfo file(path);
    return FileIo::writeFile(file.absolutePath(), file.fileName(), LogCsv::encode(tags, samples));
  });
}

}  // namespace velmora
