#pragma once

// The plant side of a project: connection parameters and history, I/O points, analog signals,
// mode selectors, saved variables, HVAC components and fault definitions.
//
// Every record is a plain value with a JSON form of short keys:
// - fromJson() takes a JSON object. A missing key or JSON null gives the member's default; a value
//   of the wrong JSON type throws std::runtime_error; "id", where a record has one, is required.
// - toJson() writes the keys in a fixed order; some keys only under a condition (noted below).
// - Enumerations are written by value name; an unknown name reads as the member's default.
// - Real members accept any JSON number and are always written as JSON reals (5 reads 5.0 and is
//   written 5.0); integer members are written as JSON integers.
// - Data types are stored by name; a name the program does not know is kept as it is.

#include "core/model/data_type.h"
#include "core/model/enum_names.h"
#include "core/model/json_util.h"
#include "core/model/micro_date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace velmora {

// The connection target: {"ip", "slot", "port"}. A new project targets 192.168.1.10; stored JSON
// without "ip" reads as "".
struct PlcConfig {
  static constexpr qint64 kDefaultPort = 44818;

  QString ip = QStringLiteral("192.168.1.10");
  qint64 slot = 0;  // backplane slot of the CPU
  qint64 port = kDefaultPort;

  static PlcConfig fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const PlcConfig&) const = default;
};

// One controller in the connection history: {"ip", "slot", "last", "tot"}.
// "last" is local ISO-8601 text (see MicroDateTime::toIsoText) or null; text that is no date-time
// reads as absent. An object without "tot" is an older entry: only ip and slot are taken.
struct HistoryEntry {
  QString ip;
  qint64 slot = 0;
  std::optional<MicroDateTime> lastConnected;
  qint64 totalSeconds = 0;  // total connected time

  // This entry's ip and slot with the standard port (the history keeps no port).
  PlcConfig config() const;

  // The one formatter of connection durations: "—" below 1 s, "59s", "1m 01s", "1h 02m".
  static QString formatDuration(qint64 seconds);

  static HistoryEntry fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const HistoryEntry&) const = default;
};

enum class IoKind { digitalIn, digitalOut, analogIn, analogOut, tempIn };
template <>
struct EnumNames<IoKind> {
  static constexpr std::array<std::string_view, 5> names{"digitalIn", "digitalOut", "analogIn", "analogOut",
                                                         "tempIn"};
};
// German in both languages, e.g. "Digitaler Eingang".
QString ioKindLabel(IoKind kind);

enum class IoCheckStatus { open, checked, notPresent, problem };
template <>
struct EnumNames<IoCheckStatus> {
  static constexpr std::array<std::string_view, 4> names{"open", "checked", "notPresent", "problem"};
};
// "Open", "Checked", "Not present", "Problem" in the user's language ("Offen", "Geprüft", "NV",
// "Problem"); the stored status keeps its name.
QString ioCheckStatusLabel(IoCheckStatus status);

// One point of the I/O checklist:
// {"id", "l", "t", "k", "u", "m", "aks", "an", "kab"?, "s", "dt", "c", "ph"?, "w"}
// "kab" is written only when not empty, "ph" only when there are photos.
struct IoPoint {
  // Settles the data type: a given type that is not blank is trimmed and upper-cased; otherwise
  // BOOL for digital kinds and REAL for the others. fromJson applies the same rule to "dt".
  IoPoint(QString id, IoKind kind, const QString& dataType = {});

  QString id;
  QString label;
  QString tag;
  IoKind kind;
  QString unit;
  bool marked = false;
  // Stored under "aks", "an" and "kab".
  QString plantId;   // plant identifier; links the point to a plant schema
  QString terminal;  // terminal designation; links the point to a distribution plan
  QString cable;     // cable designation
  IoCheckStatus status = IoCheckStatus::open;
  TagType dataType;
  QString comment;
  QStringList photos;  // each the Base64 text of an image file
  bool techWrite = false;

  // Every kind except digitalIn and digitalOut.
  bool isAnalog() const;

  static IoPoint fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const IoPoint&) const = default;
};

// One analog signal: {"id", "l", "t", "ty", "u", "tw"}.
struct AnalogTag {
  QString id;
  QString label;
  QString tag;
  TagType type = DataType::real;
  QString unit;
  bool technicianWritable = false;

  bool isReal() const { return type == DataType::real; }

  static AnalogTag fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const AnalogTag&) const = default;
};

// A mode value keeps the JSON form it was given (integer or real) and is written back the same way.
using ModeValue = std::variant<qint64, double>;

// One selectable mode of a mode selector: {"l", "v"}.
struct ModeOption {
  QString label;
  ModeValue value = qint64{0};

  double numericValue() const;

  static ModeOption fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ModeOption&) const = default;
};

// One hand/auto mode selector: {"id", "l", "t", "dt", "modes", "tw"}.
// Older selectors keep their modes as an object under "v" with the keys "auto", "h1", "h2" and
// "off"; they read as the four default modes with those values.
struct ModeTag {
  QString id;
  QString label;
  QString tag;
  TagType dataType = DataType::doubleInt;
  QList<ModeOption> modes = defaultModes();
  bool technicianWritable = false;

  // AUTO 32, HAND 1 Ein 2, HAND 2 Ein 1, HAND Aus 16 (integers), as a new list.
  static QList<ModeOption> defaultModes();

  bool isReal() const { return dataType == DataType::real; }

  static ModeTag fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ModeTag&) const = default;
};

// One saved variable, identified by its position in the list: {"n", "t", "ty", "tw"}.
struct SavedVariable {
  QString name;
  QString tag;
  TagType type = DataType::doubleInt;
  bool technicianWritable = false;

  static SavedVariable fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SavedVariable&) const = default;
};

enum class HvacIcon { fan, pump, valve, heater, cooler, damper, sensor };
template <>
struct EnumNames<HvacIcon> {
  static constexpr std::array<std::string_view, 7> names{"fan",    "pump",   "valve", "heater",
                                                         "cooler", "damper", "sensor"};
};

// One HVAC component (also the dummy symbols of the simulation panel):
// {"id", "l", "i", "t", "dt", "on", "off", "tw"}.
struct HvacSymbol {
  QString id;
  QString label;
  HvacIcon icon = HvacIcon::fan;
  QString tag;
  TagType dataType = DataType::boolean;
  double onValue = 1.0;   // written to switch on; the value that means ON
  double offValue = 0.0;  // written to switch off
  bool technicianWritable = false;
  bool simulatedOn = false;  // switch state in the simulation panel; never stored

  bool isReal() const { return dataType == DataType::real; }

  static HvacSymbol fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const HvacSymbol&) const = default;
};

// One fault definition watched by the fault monitor:
// {"id", "l", "t", "c", "inv", "m", "an"?, "min"?, "max"?, "ack"?, "ackv"?}
// "an" is written only when true, "min"/"max" only when present, "ack" and "ackv" only when
// ackTag is not empty.
struct Fault {
  QString id;
  QString label;
  QString tag;
  QString category;
  bool inverted = false;  // active when the value is exactly 0
  bool marked = false;
  bool analog = false;  // limit alarm: active when the REAL value is below min or above max
  std::optional<double> min;
  std::optional<double> max;
  QString ackTag;
  qint64 ackValue = 1;  // written to ackTag to acknowledge

  static Fault fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const Fault&) const = default;
};

}  // namespace velmora
