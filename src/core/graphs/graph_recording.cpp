/*
 * Converts a recording to JSON and back, and to CSV. fromJson fills a local recording and returns
 * it at the end, so a throw on the way leaves no partly filled one behind. Times are held in
 * microseconds but travel through JSON as whole milliseconds, so a round trip loses the finer
 * digits, while the CSV takes the time's ISO text.
 */
#include "core/graphs/graph_recording.h"

#include <cmath>
#include <utility>

namespace velmora {

namespace {

// Dates beyond ±100,000,000 days from 1970 do not exist in the calendar.
constexpr double kMaxEpochMs = 8.64e15;

// Rounds down also before 1970, where integer division alone would round towards zero: -1500 µs
// gives -1 with remainder -500, so one more is taken off and the result is -2.
qint64 epochMs(const MicroDateTime& time) {
  const qint64 micros = time.microsSinceEpoch();
  return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

Sample sampleFromJson(const Json& json, const QString& what) {
  const JsonReader r(json, what);
  const double t = r.requiredReal("t");
  // Checked before the cast below: the limit times 1000 is 8.64e18, which still fits a qint64
  // (about 9.22e18), so the conversion cannot overflow. A fraction of a millisecond is cut off
  // there.
  if (!std::isfinite(t) || std::abs(t) > kMaxEpochMs)
    throw std::runtime_error(what.toStdString() + ": time out of range: " + json["t"].dump());
  const double v = r.requiredReal("v");
  if (!std::isfinite(v)) throw std::runtime_error(what.toStdString() + ": \"v\" is not a finite number");
  return {MicroDateTime::fromMicrosSinceEpoch(qint64(t) * 1000), v};
}

}  // namespace

WatchSeries WatchSeries::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("WatchSeries"));
  return {r.requiredText("tag"), r.tagType("type", DataType::doubleInt), r.integer("color", kDefaultColor)};
}

Json WatchSeries::toJson() const {
  return {{"tag", textToJson(tag)}, {"type", textToJson(type.name())}, {"color", color}};
}

const GraphSeries* GraphRecording::find(const QString& name) const {
  for (const GraphSeries& s : series)
    if (s.name == name) return &s;
  return nullptr;
}

GraphSeries* GraphRecording::find(const QString& name) {
  return const_cast<GraphSeries*>(std::as_const(*this).find(name));
}

Json GraphRecording::toJson(const MicroDateTime& exportedAt) const {
  // Started as an object so that a recording without series gives {} and not null.
  Json seriesJson = Json::object();
  for (const GraphSeries& s : series) {
    Json samples = Json::array();
    for (qsizetype i = 0; i < s.samples.size(); ++i) {
      const Sample& sample = s.samples.at(i);
      samples.push_back({{"t", epochMs(sample.time)}, {"v", sample.value}});
    }
    seriesJson[s.name.toStdString()] = std::move(samples);
  }
  return {{"v", 1},
          {"exportedAt", textToJson(exportedAt.toIsoText())},
          {"watches", listToJson(watches)},
          {"series", std::move(seriesJson)}};
}

GraphRecording GraphRecording::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("Graph"));
  GraphRecording recording;
  recording.watches = r.list<WatchSeries>("watches");
  const Json* series = r.find("series");
  if (!series) return recording;
  if (!series->is_object())
    throw std::runtime_error(std::string("\"series\" must be an object, found ") + series->type_name());
  for (const auto& [key, samples] : series->items()) {
    const QString name = QString::fromStdString(key);
    // Leads an error message to the spot, such as series "Level"[3] for the fourth sample.
    const QString what = QStringLiteral("series \"%1\"").arg(name);
    if (!samples.is_array())
      throw std::runtime_error(what.toStdString() + " must be an array, found " + samples.type_name());
    GraphSeries entry{name};
    for (std::size_t i = 0; i < samples.size(); ++i)
      entry.samples.append(sampleFromJson(samples[i], QStringLiteral("%1[%2]").arg(what).arg(i)));
    // Names stay unique, as find returns the first match only; a repeated name replaces the
    // samples and keeps its place.
    if (GraphSeries* same = recording.find(name))
      *same = std::move(entry);
    else
      recording.series.append(std::move(entry));
  }
  return recording;
}

QString GraphRecording::toCsv() const {
  QString csv = QStringLiteral("timestamp,series,value\n");
  for (const GraphSeries& s : series) {
    const QString name = QLatin1Char('"') + s.name + QLatin1Char('"');
    for (qsizetype i = 0; i < s.samples.size(); ++i) {
      const Sample& sample = s.samples.at(i);
      csv += sample.time.toIsoText() + QLatin1Char(',') + name + QLatin1Char(',') +
             decimalText(sample.value) + QLatin1Char('\n');
    }
  }
  return csv;
}

}  // namespace velmora
