/*
 * Holds the recorded series, the watches and the reason each failing tag gave no value. Samples
 * reach a series through record, which creates it on first use, while failures are kept outside
 * the exported content. Methods that alter this state emit changed() after the last of their
 * updates, so a slot sees the finished state.
 */
#include "core/graphs/data_logger.h"

#include <cmath>

namespace velmora {

DataLogger::DataLogger(QObject* parent) : QObject(parent) {}

bool DataLogger::isWatched(const QString& tag) const {
  for (const WatchSeries& watch : m_content.watches)
    if (watch.tag == tag) return true;
  return false;
}

SampleRing DataLogger::samplesFor(const QString& name) const {
  const GraphSeries* series = m_content.find(name);
  return series ? series->samples : SampleRing(kMaxSamples);
}

QStringList DataLogger::seriesNames() const {
  QStringList names;
  for (const GraphSeries& series : m_content.series) names.append(series.name);
  return names;
}

std::optional<MicroDateTime> DataLogger::earliest() const {
  std::optional<MicroDateTime> earliest;
  // Only the first sample of each series is compared; it stands for the series' oldest by arrival
  // order.
  for (const GraphSeries& series : m_content.series)
    if (!series.samples.isEmpty() && (!earliest || series.samples.first().time < *earliest))
      earliest = series.samples.first().time;
  return earliest;
}

void DataLogger::start() {
  m_recording = true;
  Q_EMIT changed();
}

void DataLogger::stop() {
  m_recording = false;
  Q_EMIT changed();
}

void DataLogger::record(const QString& name, double value) {
  // Done before the recording test, so a read that succeeds clears the failure even while
  // recording is off or the value is NaN.
  const bool hadFailure = m_failures.remove(name) > 0;
  if (!m_recording || !std::isfinite(value)) {
    if (hadFailure) Q_EMIT changed();
    return;
  }
  GraphSeries* series = m_content.find(name);
  if (!series) series = &m_content.series.emplace_back(GraphSeries{name});
  series->samples.append({MicroDateTime::currentDateTime(), value});
  Q_EMIT changed();
}

void DataLogger::recordFailure(const QString& name, const QString& reason) {
  if (!m_recording) return;
  const auto known = m_failures.constFind(name);
  if (known != m_failures.cend() && *known == reason) return;
  m_failures.insert(name, reason);
  Q_EMIT changed();
}

std::optional<QString> DataLogger::failureFor(const QString& name) const {
  const auto it = m_failures.constFind(name);
  if (it == m_failures.cend()) return std::nullopt;
  return *it;
}

void DataLogger::addWatch(const QString& tag, const TagType& type) {
  if (tag.isEmpty() || isWatched(tag)) return;
  // The index is the present number of watches: with 8 watched, 8 % 8 is 0 and the ninth takes the
  // first colour again.
  const qint64 color = kPalette[std::size_t(m_content.watches.size()) % kPalette.size()];
  m_content.watches.append({tag, type, color});
  Q_EMIT changed();
}

void DataLogger::removeWatch(const QString& tag) {
  m_content.watches.removeIf([&](const WatchSeries& watch) { return watch.tag == tag; });
  m_content.series.removeIf([&](const GraphSeries& series) { return series.name == tag; });
  m_failures.remove(tag);
  Q_EMIT changed();
}

void DataLogger::setWatchColor(const QString& tag, qint64 color) {
  for (WatchSeries& watch : m_content.watches) {
    if (watch.tag != tag) continue;
    watch.color = color;
    Q_EMIT changed();
    return;
  }
}

void DataLogger::clear() {
  // m_failures stays, as it describes the current reads and not the samples.
  m_content.series.clear();
  Q_EMIT changed();
}

Json DataLogger::exportJson() const {
  return m_content.toJson(MicroDateTime::currentDateTime());
}

void DataLogger::importJson(const Json& json) {
  // fromJson throws before replace is entered, so an unreadable export leaves the content and the
  // recording switch untouched.
  replace(GraphRecording::fromJson(json));
}

void DataLogger::replace(GraphRecording recording) {
  m_recording = false;
  m_content = std::move(recording);
  m_failures.clear();  // the reads they came from belong to the recording replaced
  Q_EMIT changed();
}

}  // namespace velmora
