/*
 * Turns the plant records into JSON and back, and supplies the labels and defaults that go with
 * them. Each fromJson wraps its object in a JsonReader named after the record and picks the
 * members by short key; the matching toJson writes the same keys, so a key has to change on both
 * sides at once. HistoryEntry and ModeTag also accept an older form, which toJson replaces with
 * the current one. Mode values pass through two helpers that keep integers and reals apart in both
 * directions.
 */
#include "core/model/plant.h"

#include <QCoreApplication>

namespace velmora {

namespace {

Json modeValueToJson(const ModeValue& value) {
  // The generic lambda is instantiated for each alternative, so a qint64 becomes a JSON integer
  // and a double a JSON real. Converting to one common type first would lose that difference.
  return std::visit([](auto number) { return Json(number); }, value);
}

ModeValue modeValueFromJson(const Json& value, const QString& what) {
  // Reals are picked out first, so 2.0 stays a double while 2 goes on to integerFromJson as an
  // integer.
  if (value.is_number_float()) return value.get<double>();
  return integerFromJson(value, what);
}

// A mode value under `key` of an older "v" object, kept as integer or real as given.
ModeValue legacyModeValue(const JsonReader& reader, const char* key, qint64 fallback) {
  const Json* value = reader.find(key);
  return value ? modeValueFromJson(*value, QStringLiteral("ModeTag \"v\" \"%1\"").arg(QLatin1String(key)))
               : ModeValue{fallback};
}

TagType settledIoDataType(const QString& given, IoKind kind) {
  const QString trimmed = given.trimmed();
  // Tested after trimming, so a text of blanks alone counts as not given and the kind decides.
  if (!trimmed.isEmpty()) return TagType::fromName(trimmed.toUpper());
  return kind == IoKind::digitalIn || kind == IoKind::digitalOut ? DataType::boolean : DataType::real;
}

}  // namespace

PlcConfig PlcConfig::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("PlcConfig"));
  // The values fill the struct by position, here and in the other braced returns below, so their
  // order must follow the member declarations in the header. Reordering members of the same type
  // would still compile and swap their contents.
  return {r.text("ip"), r.integer("slot"), r.integer("port", kDefaultPort)};
}

Json PlcConfig::toJson() const {
  return {{"ip", textToJson(ip)}, {"slot", slot}, {"port", port}};
}

PlcConfig HistoryEntry::config() const {
  return {ip, slot, PlcConfig::kDefaultPort};
}

QString HistoryEntry::formatDuration(qint64 seconds) {
  if (seconds < 1) return QStringLiteral("—");
  const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  // Only the two largest units are shown and the rest is cut off, not rounded: 3725 s gives 3725 /
  // 3600 = 1 and 125 / 60 = 2, so "1h 02m". Hours are not split into days, so 90000 s reads "25h
  // 00m".
  if (seconds >= 3600)
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg(twoDigits(seconds % 3600 / 60));
  if (seconds >= 60) return QStringLiteral("%1m %2s").arg(seconds / 60).arg(twoDigits(seconds % 60));
  return QStringLiteral("%1s").arg(seconds);
}

HistoryEntry HistoryEntry::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("HistoryEntry"));
  HistoryEntry entry;
  entry.ip = r.text("ip");
  entry.slot = r.integer("slot");
  if (!r.containsKey("tot")) return entry;  // older entry: its "last" is not trusted
  // fromIsoText gives nothing for unreadable text, which leaves lastConnected empty without
  // failing the entry.
  if (r.has("last")) entry.lastConnected = MicroDateTime::fromIsoText(r.text("last"));
  entry.totalSeconds = r.integer("tot");
  return entry;
}

Json HistoryEntry::toJson() const {
  // "tot" is written even when it is 0, because fromJson takes an object without it for an older
  // entry and would drop "last". A controller without a connection time gets a null "last".
  return {{"ip", textToJson(ip)},
          {"slot", slot},
          {"last", lastConnected ? textToJson(lastConnected->toIsoText()) : Json()},
          {"tot", totalSeconds}};
}

QString ioKindLabel(IoKind kind) {
  switch (kind) {
    case IoKind::digitalIn:
      return QStringLiteral("Digitaler Eingang");
    case IoKind::digitalOut:
      return QStringLiteral("Digitaler Ausgang");
    case IoKind::analogIn:
      return QStringLiteral("Analoger Eingang");
    case IoKind::analogOut:
      return QStringLiteral("Analoger Ausgang");
    case IoKind::tempIn:
      return QStringLiteral("Temperatur-Eingang");
  }
  return {};
}

QString ioCheckStatusLabel(IoCheckStatus status) {
  // The macro only marks the texts for translation; the lookup happens at the end, on each call,
  // so the label follows the translator installed at that moment. The context string must be the
  // same in both places or the lookup finds nothing.
  const char* label = nullptr;
  switch (status) {
    case IoCheckStatus::open:
      label = QT_TRANSLATE_NOOP("velmora::IoCheckStatus", "Open");
      break;
    case IoCheckStatus::checked:
      label = QT_TRANSLATE_NOOP("velmora::IoCheckStatus", "Checked");
      break;
    case IoCheckStatus::notPresent:
      label = QT_TRANSLATE_NOOP("velmora::IoCheckStatus", "Not present");
      break;
    case IoCheckStatus::problem:
      label = QT_TRANSLATE_NOOP("velmora::IoCheckStatus", "Problem");
      break;
  }
  return label ? QCoreApplication::translate("velmora::IoCheckStatus", label) : QString();
}

// Inside the parentheses the names mean the parameters, not the members, so settledIoDataType sees
// the type text as it was given.
IoPoint::IoPoint(QString id, IoKind kind, const QString& dataType)
    : id(std::move(id)), kind(kind), dataType(settledIoDataType(dataType, kind)) {}

bool IoPoint::isAnalog() const {
  return kind != IoKind::digitalIn && kind != IoKind::digitalOut;
}

IoPoint IoPoint::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("IoPoint"));
  // Id, kind and type go through the constructor together because the default type depends on the
  // kind: "k" of "analogIn" without "dt" gives REAL, and an object with neither gives a BOOL
  // digitalIn.
  IoPoint point(r.requiredText("id"), r.enumeration("k", IoKind::digitalIn), r.text("dt"));
  point.label = r.text("l");
  point.tag = r.text("t");
  point.unit = r.text("u");
  point.marked = r.boolean("m");
  point.plantId = r.text("aks");
  point.terminal = r.text("an");
  point.cable = r.text("kab");
  point.status = r.enumeration("s", IoCheckStatus::open);
  point.comment = r.text("c");
  point.photos = r.textList("ph");
  point.techWrite = r.boolean("w");
  return point;
}

Json IoPoint::toJson() const {
  Json json{{"id", textToJson(id)},       {"l", textToJson(label)},
            {"t", textToJson(tag)},       {"k", textToJson(enumName(kind))},
            {"u", textToJson(unit)},      {"m", marked},
            {"aks", textToJson(plantId)}, {"an", textToJson(terminal)}};
  // Leaving out an empty cable or photo list loses nothing, since a missing key reads back as
  // empty.
  if (!cable.isEmpty()) json["kab"] = textToJson(cable);
  json["s"] = textToJson(enumName(status));
  json["dt"] = textToJson(dataType.name());
  json["c"] = textToJson(comment);
  if (!photos.isEmpty()) {
    Json list = Json::array();
    for (const QString& photo : photos) list.push_back(textToJson(photo));
    json["ph"] = std::move(list);
  }
  json["w"] = techWrite;
  return json;
}

AnalogTag AnalogTag::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("AnalogTag"));
  return {r.requiredText("id"), r.text("l"),    r.text("t"), r.tagType("ty", DataType::real),
          r.text("u"),          r.boolean("tw")};
}

Json AnalogTag::toJson() const {
  return {{"id", textToJson(id)},          {"l", textToJson(label)}, {"t", textToJson(tag)},
          {"ty", textToJson(type.name())}, {"u", textToJson(unit)},  {"tw", technicianWritable}};
}

double ModeOption::numericValue() const {
  // Integers beyond 2^53 may be rounded here; the exact number stays in the variant.
  return std::visit([](auto number) { return static_cast<double>(number); }, value);
}

ModeOption ModeOption::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("ModeOption"));
  const Json* value = r.find("v");
  return {r.text("l"),
          value ? modeValueFromJson(*value, QStringLiteral("ModeOption \"v\"")) : ModeValue{qint64{0}}};
}

Json ModeOption::toJson() const {
  return {{"l", textToJson(label)}, {"v", modeValueToJson(value)}};
}

QList<ModeOption> ModeTag::defaultModes() {
  // qint64{} selects the integer alternative of ModeValue, so the defaults are written as JSON
  // integers.
  return {{QStringLiteral("AUTO"), qint64{32}},
          {QStringLiteral("HAND 1 Ein"), qint64{2}},
          {QStringLiteral("HAND 2 Ein"), qint64{1}},
          {QStringLiteral("HAND Aus"), qint64{16}}};
}

ModeTag ModeTag::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("ModeTag"));
  // The braces stop before the modes member, which therefore starts with defaultModes() and keeps
  // it when neither branch below applies.
  ModeTag mode{r.requiredText("id"), r.text("l"), r.text("t"), r.tagType("dt", DataType::doubleInt)};
  // A modes array wins; otherwise an older value object under "v"; otherwise the defaults. Any
  // other shape of either key is a left-over of an older form and must not cost the whole list.
  const Json* modes = r.find("modes");
  const Json* legacyValues = r.find("v");
  // Only the shape is tested, so an empty array also counts as given and keeps an older "v" from
  // being used.
  if (modes && modes->is_array()) {
    mode.modes = r.list<ModeOption>("modes");
  } else if (legacyValues && legacyValues->is_object()) {
    const JsonReader legacy(*legacyValues, QStringLiteral("ModeTag \"v\""));
    // Each key falls back on its own: {"auto": 5} gives 5, 2, 1 and 16. toJson then writes the
    // result under "modes", so the older form is gone after the next save.
    mode.modes = {{QStringLiteral("AUTO"), legacyModeValue(legacy, "auto", 32)},
                  {QStringLiteral("HAND 1 Ein"), legacyModeValue(legacy, "h1", 2)},
                  {QStringLiteral("HAND 2 Ein"), legacyModeValue(legacy, "h2", 1)},
                  {QStringLiteral("HAND Aus"), legacyModeValue(legacy, "off", 16)}};
  }
  mode.technicianWritable = r.boolean("tw");
  return mode;
}

Json ModeTag::toJson() const {
  return {{"id", textToJson(id)},       {"l", textToJson(label)},
          {"t", textToJson(tag)},       {"dt", textToJson(dataType.name())},
          {"modes", listToJson(modes)}, {"tw", technicianWritable}};
}

SavedVariable SavedVariable::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("SavedVariable"));
  return {r.text("n"), r.text("t"), r.tagType("ty", DataType::doubleInt), r.boolean("tw")};
}

Json SavedVariable::toJson() const {
  return {{"n", textToJson(name)},
          {"t", textToJson(tag)},
          {"ty", textToJson(type.name())},
          {"tw", technicianWritable}};
}

HvacSymbol HvacSymbol::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("HvacSymbol"));
  // simulatedOn is the one member not filled here; it comes last in the struct and so keeps its
  // default of false.
  return {r.requiredText("id"),
          r.text("l"),
          r.enumeration("i", HvacIcon::fan),
          r.text("t"),
          r.tagType("dt", DataType::boolean),
          r.real("on", 1.0),
          r.real("off", 0.0),
          r.boolean("tw")};
}

Json HvacSymbol::toJson() const {
  return {{"id", textToJson(id)},
          {"l", textToJson(label)},
          {"i", textToJson(enumName(icon))},
          {"t", textToJson(tag)},
          {"dt", textToJson(dataType.name())},
          {"on", onValue},
          {"off", offValue},
          {"tw", technicianWritable}};
}

Fault Fault::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("Fault"));
  return {r.requiredText("id"),  r.text("l"),    r.text("t"),         r.text("c"),
          r.boolean("inv"),      r.boolean("m"), r.boolean("an"),     r.optionalReal("min"),
          r.optionalReal("max"), r.text("ack"),  r.integer("ackv", 1)};
}

Json Fault::toJson() const {
  Json json{{"id", textToJson(id)},      {"l", textToJson(label)}, {"t", textToJson(tag)},
            {"c", textToJson(category)}, {"inv", inverted},        {"m", marked}};
  if (analog) json["an"] = true;
  // The test is for presence, not value, so a limit of 0 is written too.
  if (min) json["min"] = *min;
  if (max) json["max"] = *max;
  // The value goes with its tag: with an empty ackTag, an ackValue of 5 is not stored and reads
  // back as 1.
  if (!ackTag.isEmpty()) {
    json["ack"] = textToJson(ackTag);
    json["ackv"] = ackValue;
  }
  return json;
}

}  // namespace velmora
