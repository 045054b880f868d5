#pragma once

// The project's documents: HMI screens with their widgets, logic pages with their networks, plant
// schemas with their components, and the marks drawn on plan pages.
//
// The JSON rules of plant.h hold here too: missing keys and JSON null give the default, a wrong
// JSON type throws std::runtime_error, "id" (where required) must be a text, enumerations are
// written by value name (unknown names give the default), keys are written in a fixed order,
// some only under a condition, and real members are always written as JSON reals.

#include "core/model/data_type.h"
#include "core/model/enum_names.h"
#include "core/model/json_util.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

enum class HmiWidgetKind {
  lamp,
  button,
  toggle,
  checkbox,
  gauge,
  trafficLight,
  conveyor,
  digitalDisplay,
  analogDisplay,
  slider,
  motor,
  pump,
  valve,
  tank,
  textLabel
};
template <>
struct EnumNames<HmiWidgetKind> {
  static constexpr std::array<std::string_view, 15> names{
      "lamp",          "button", "toggle", "checkbox", "gauge", "trafficLight", "conveyor", "digitalDisplay",
      "analogDisplay", "slider", "motor",  "pump",     "valve", "tank",         "textLabel"};
};
// The kind's label, one text in every language ("Ampel", "Tank / Füllstand").
QString hmiWidgetKindLabel(HmiWidgetKind kind);

// One element of an HMI screen (no position: a screen shows its widgets in list order):
// {"id", "k", "l", "t", "dt", "on", "off", "min", "max", "u", "tw", "t2"?, "t3"?, "col"?}
// "t2", "t3" and "col" are written only when not empty.
struct HmiWidget {
  QString id;
  HmiWidgetKind kind = HmiWidgetKind::lamp;
  QString label;
  QString tag;  // for a BOOL traffic light: the red lamp
  TagType dataType = DataType::boolean;
  double onValue = 1.0;
  double offValue = 0.0;
  double min = 0.0;
  double max = 100.0;
  QString unit;
  bool technicianWritable = false;
  QString tag2;   // yellow lamp of a BOOL traffic light
  QString tag3;   // green lamp of a BOOL traffic light
  QString color;  // "red", "green", …; empty: the kind's default colour

  bool isBool() const { return dataType == DataType::boolean; }
  bool isReal() const { return dataType == DataType::real; }
  bool isBoolTrafficLight() const { return kind == HmiWidgetKind::trafficLight && isBool(); }
  // The tags the run mode reads: for a BOOL traffic light the non-empty ones of tag, tag2, tag3;
  // otherwise the tag when it is not empty.
  QStringList allTags() const;

  // This widget under another id.
  HmiWidget copy(const QString& newId) const;

  static HmiWidget fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const HmiWidget&) const = default;
};

// One HMI screen: {"id", "n", "w"}.
struct HmiScreen {
  QString id;
  QString name;
  QList<HmiWidget> widgets;

  // A copy under the given id and name; each widget gets the id "{widget id}_{microseconds}".
  HmiScreen copyWithNewId(const QString& newId, const QString& newName) const;

  static HmiScreen fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const HmiScreen&) const = default;
};

enum class LogicStyle { st, fup, kop, cfc, awl, sfc };
template <>
struct EnumNames<LogicStyle> {
  static constexpr std::array<std::string_view, 6> names{"st", "fup", "kop", "cfc", "awl", "sfc"};
};
// "ST", "FUP", "KOP", "CFC", "AWL", "AS": the short code shown and written to exchange files.
QString logicStyleCode(LogicStyle style);
// "Structured Text", "Function Block Diagram", … in the user's language.
QString logicStyleLabel(LogicStyle style);

enum class LogicBlockType { contactNO, contactNC, coil, coilSet, coilReset, ton, tof, ctu };
template <>
struct EnumNames<LogicBlockType> {
  static constexpr std::array<std::string_view, 8> names{"contactNO", "contactNC", "coil", "coilSet",
                                                         "coilReset", "ton",       "tof",  "ctu"};
};

// One contact, coil, timer or counter: {"id", "t", "tg", "p"}.
struct LogicBlock {
  QString id = QStringLiteral("b");
  LogicBlockType type = LogicBlockType::contactNO;
  QString tag;
  QString param;  // preset of a timer or counter, e.g. "T#5s"

  static LogicBlock fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LogicBlock&) const = default;
};

// One series path of a network (an AND of its blocks): {"b"}.
struct LogicBranch {
  QList<LogicBlock> blocks;

  static LogicBranch fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LogicBranch&) const = default;
};

// One network of a function-block or ladder page: an OR of branches driving one output block.
// {"id", "ti", "br", "o"}, always all four keys.
struct LogicNetwork {
  // Without branches the network gets one branch with no blocks; without an output a coil with
  // the id "out_{id}". An empty list of branches stays empty.
  explicit LogicNetwork(QString id = QStringLiteral("n"), QString title = {},
                        std::optional<QList<LogicBranch>> branches = std::nullopt,
                        std::optional<LogicBlock> output = std::nullopt);

  QString id;
  QString title;
  QList<LogicBranch> branches;
  LogicBlock output;

  // A deep copy that keeps the network and block ids.
  LogicNetwork copy() const { return *this; }

  // The network as structured text: "{output} := {condition};", or for a set or reset coil an
  // IF … THEN block; empty when no branch holds a block.
  QString toStructuredText() const;

  static LogicNetwork fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LogicNetwork&) const = default;
};

// Program text as its viewer shows and numbers it: without the white space after its last line,
// so that a text ending in a line break has no empty last line.
QString shownCode(const QString& code);

// One page of logic documentation: {"id", "n", "no", "s", "c", "nw"?}
// "nw" is written only when the page has networks.
struct LogicPage {
  QString id;
  QString name;
  QString note;
  LogicStyle style = LogicStyle::st;
  QString code;                  // program text, lines end with "\n"
  QList<LogicNetwork> networks;  // used by the styles fup and kop

  // 0 for blank code, otherwise the number of lines the viewer numbers (those of shownCode).
  int lineCount() const;
  // Every network under a heading "// Netzwerk {n}[: {title}]", with "// (leer)" for one
  // without blocks, separated by empty lines.
  QString networksAsText() const;
  // A copy under the given id and name with the same networks (and network ids).
  LogicPage copyWithNewId(const QString& newId, const QString& newName) const;

  static LogicPage fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LogicPage&) const = default;
};

enum class SchemaKind {
  fan,
  rotaryHX,
  damper,
  heatingCoil,
  coolingCoil,
  pump,
  controlValve,
  tempSensor,
  heatPump,
  buffer,
  filter,
  fancoil,
  boiler,
  chiller
};
template <>
struct EnumNames<SchemaKind> {
  static constexpr std::array<std::string_view, 14> names{
      "fan",        "rotaryHX", "damper", "heatingCoil", "coolingCoil", "pump",   "controlValve",
      "tempSensor", "heatPump", "buffer", "filter",      "fancoil",     "boiler", "chiller"};
};

// One component placed on a schema: {"id", "k", "l", "x", "y", "op", "f", "s", "a"}.
struct SchemaComponent {
  QString id;
  SchemaKind kind = SchemaKind::fan;
  QString label;
  double x = 0.5;  // fraction of the drawing width, 0 left
  double y = 0.5;  // fraction of the drawing height, 0 top
  QString opTag;
  QString faultTag;
  QString setpointTag;
  QString actualTag;

  static SchemaComponent fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SchemaComponent&) const = default;
};

// One HVAC plant schema: {"id", "n", "t", "c"}.
struct PlantSchema {
  QString id;
  QString name;
  QString type = QStringLiteral("Lüftung");  // plant type key, a German text
  QList<SchemaComponent> components;

  // A copy under the given id and name; each component gets the id "{component id}_{microseconds}".
  PlantSchema copyWithNewId(const QString& newId, const QString& newName) const;

  static PlantSchema fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const PlantSchema&) const = default;
};

// One mark on a plan page, coordinates as fractions of the page (origin top left):
// {"t", "a", "b", "c", "d", "col", "x", "im"?, "sc"?}
// "t" and the four coordinates are required; "im" is written only when not empty, "sc" only when
// it is not 1.0.
struct PlanAnnotation {
  static constexpr qint64 kDefaultColor = 0xFFFF1744;

  QString type;     // "line", "rect", "symbol", "text" or "image"
  double x1 = 0.0;  // for symbol and text: the point
  double y1 = 0.0;
  double x2 = 0.0;  // for symbol and text: equal to the start
  double y2 = 0.0;
  qint64 color = kDefaultColor;  // 32-bit ARGB
  QString text;                  // a text mark's text, a symbol mark's symbol name
  QString image;                 // Base64 of an image mark's image
  double scale = 1.0;

  static PlanAnnotation fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const PlanAnnotation&) const = default;
};

}  // namespace velmora
