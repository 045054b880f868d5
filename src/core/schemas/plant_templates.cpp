/*
 * Holds the fixed tables of plant types and their starting components, and looks them up by the
 * stored German key. A key's position in typeKeys(), which follows kTypes, is the shared index:
 * typeLabel() reads kTypes with it, seedFor() reads kTemplates, and typeRow() returns it as the
 * row. seedFor() turns each table entry into a component through placed(), which also gives it an
 * id. The key list is built once, on first use.
 */
#include "core/schemas/plant_templates.h"

#include "core/model/ids.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <span>

namespace velmora {

namespace {

struct PlantType {
  const char* key;    // stored, German
  const char* label;  // English source text; its German translation is the key
};

// The row number ties this table to kTemplates, so "Sonstige" must stay last: its row 7 is the one
// past the end of the seven templates. Changing a key would turn schemas stored under the old one
// into an unknown type.
const std::array<PlantType, 8> kTypes{{
    {"Lüftung", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Ventilation")},
    {"Heizkreis", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Heating circuit")},
    {"Kältekreis", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Cooling circuit")},
    {"Wärmepumpe", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Heat pump")},
    {"Pufferspeicher", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Buffer tank")},
    {"Klimaanlage", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Air conditioning")},
    {"Fancoil", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Fancoil")},
    {"Sonstige", QT_TRANSLATE_NOOP("velmora::PlantTemplates", "Other")},
}};

struct Placed {
  SchemaKind kind;
  // Fractions of the canvas, not pixels: x 0.5 on a canvas 800 wide puts the tile's corner at 400.
  double x;
  double y;
  // UTF-8 text that is not marked for translation, so a seeded label is the same in every
  // language.
  const char* label;
};

using K = SchemaKind;

// Two rows, at y 0.3 and 0.65, with the rotary exchanger between them. Both fans have x 0.62, so
// only the stamp tells their ids apart.
constexpr Placed kVentilation[] = {
    {K::damper, 0.05, 0.3, "AUL-Klappe"},        {K::filter, 0.18, 0.3, "Filter ZUL"},
    {K::heatingCoil, 0.32, 0.3, "Heizregister"}, {K::coolingCoil, 0.46, 0.3, "Kühlregister"},
    {K::fan, 0.62, 0.3, "Zuluft-Vent."},         {K::rotaryHX, 0.78, 0.45, "WRG Rotor"},
    {K::fan, 0.62, 0.65, "Abluft-Vent."},        {K::filter, 0.46, 0.65, "Filter ABL"},
    {K::damper, 0.05, 0.65, "FOL-Klappe"},       {K::tempSensor, 0.92, 0.3, "T ZUL"},
};
constexpr Placed kHeating[] = {
    {K::boiler, 0.1, 0.5, "Kessel"},
    {K::pump, 0.3, 0.5, "Pumpe HK1"},
    {K::controlValve, 0.5, 0.5, "Mischventil"},
    {K::tempSensor, 0.7, 0.35, "T Vorlauf"},
    {K::tempSensor, 0.7, 0.65, "T Rücklauf"},
};
constexpr Placed kCooling[] = {
    {K::chiller, 0.15, 0.5, "Kältemaschine"},   {K::pump, 0.4, 0.5, "Pumpe KK"},
    {K::controlValve, 0.6, 0.5, "Regelventil"}, {K::tempSensor, 0.8, 0.4, "T Vorlauf"},
    {K::tempSensor, 0.8, 0.6, "T Rücklauf"},
};
constexpr Placed kHeatPump[] = {
    {K::heatPump, 0.2, 0.5, "WP"},           {K::pump, 0.45, 0.35, "Pumpe Quelle"},
    {K::pump, 0.45, 0.65, "Pumpe Senke"},    {K::buffer, 0.7, 0.5, "Pufferspeicher"},
    {K::tempSensor, 0.9, 0.5, "T Speicher"},
};
// The three sensors share one x and lie 0.25 apart in y, so their 88-pixel tiles overlap on a
// canvas lower than 352 pixels.
constexpr Placed kBufferTank[] = {
    {K::buffer, 0.4, 0.5, "Puffer"},       {K::tempSensor, 0.65, 0.25, "T oben"},
    {K::tempSensor, 0.65, 0.5, "T mitte"}, {K::tempSensor, 0.65, 0.75, "T unten"},
    {K::pump, 0.2, 0.5, "Ladepumpe"},
};
constexpr Placed kAirConditioning[] = {
    {K::fan, 0.2, 0.4, "Vent."},
    {K::coolingCoil, 0.4, 0.4, "Kühler"},
    {K::heatingCoil, 0.6, 0.4, "Heizer"},
    {K::tempSensor, 0.8, 0.4, "T Raum"},
};
constexpr Placed kFancoil[] = {
    {K::fan, 0.25, 0.4, "Fancoil-Vent."},
    {K::heatingCoil, 0.5, 0.4, "Heizregister"},
    {K::coolingCoil, 0.75, 0.4, "Kühlregister"},
    {K::tempSensor, 0.5, 0.7, "T Raum"},
};

// The template of each type, in the order of kTypes ("Sonstige" has none).
const std::array<std::span<const Placed>, 7> kTemplates{kVentilation, kHeating,         kCooling, kHeatPump,
                                                        kBufferTank,  kAirConditioning, kFancoil};

SchemaComponent placed(const Placed& entry) {
  SchemaComponent component;
  component.kind = entry.kind;
  component.x = entry.x;
  component.y = entry.y;
  component.label = QString::fromUtf8(entry.label);
  component.id = QStringLiteral("%1_%2_%3")
                     .arg(enumName(entry.kind))
                     .arg(uniqueMicrosStamp())
                     .arg(qint64(std::trunc(entry.x * 100)));
  return component;
}

}  // namespace

const QString PlantTemplates::kOtherType = QStringLiteral("Sonstige");

const QStringList& PlantTemplates::typeKeys() {
  static const QStringList keys = [] {
    QStringList list;
    for (const PlantType& type : kTypes) list.append(QString::fromUtf8(type.key));
    return list;
  }();
  return keys;
}

// The match is exact, case included. The translation is looked up on each call, so the label
// follows the translators installed at that moment.
QString PlantTemplates::typeLabel(const QString& type) {
  const int row = int(typeKeys().indexOf(type));
  return row >= 0 ? QCoreApplication::translate("velmora::PlantTemplates", kTypes[size_t(row)].label) : type;
}

int PlantTemplates::typeRow(const QString& type) {
  const int row = int(typeKeys().indexOf(type));
  return row >= 0 ? row : int(typeKeys().indexOf(kOtherType));
}

QList<SchemaComponent> PlantTemplates::seedFor(const QString& type) {
  const int row = int(typeKeys().indexOf(type));
  QList<SchemaComponent> components;
  // An unknown type gives -1 and "Sonstige" gives 7, which has no template; both start empty.
  if (row < 0 || size_t(row) >= kTemplates.size()) return components;
  for (const Placed& entry : kTemplates[size_t(row)]) components.append(placed(entry));
  return components;
}

}  // namespace velmora
