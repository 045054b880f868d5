/*
 * Turns an element and its last known value into the complete state a symbol is drawn from, and
 * holds the colour, label, icon and data type defaults per kind. deriveState is where it comes
 * together: it resolves the colour and computes the on flag, fraction and text from the same
 * value. trafficLightLamps then works from that finished state and relies on its fraction. The
 * functions are static and keep nothing between calls except the list of palette keys, which is
 * built once.
 */
#include "core/hmi/hmi_symbols.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

struct PaletteEntry {
  const char* key;
  quint32 color;
  const char* label;  // English source text
};

// The order here is the order paletteKeys returns. QT_TRANSLATE_NOOP only marks the labels for
// extraction; paletteLabel translates them on each call, so a change of language takes effect
// without rebuilding the table.
const std::array<PaletteEntry, 8> kPalette{{
    {"red", 0xFFFF5252, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Red")},
    {"green", 0xFF69F0AE, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Green")},
    {"yellow", 0xFFFFD740, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Yellow")},
    {"amber", 0xFFFFAB40, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Amber")},
    {"blue", 0xFF448AFF, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Blue")},
    {"cyan", 0xFF18FFFF, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Cyan")},
    {"white", 0xFFF5F5F5, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "White")},
    {"magenta", 0xFFFF4081, QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Magenta")},
}};

// Compares exactly, case included, so "Red" is not found and the callers fall back to their
// defaults.
const PaletteEntry* paletteEntry(const QString& key) {
  for (const PaletteEntry& entry : kPalette) {
    if (key == QLatin1String(entry.key)) return &entry;
  }
  return nullptr;
}

}  // namespace

const QStringList& HmiSymbols::paletteKeys() {
  static const QStringList keys = [] {
    QStringList list;
    for (const PaletteEntry& entry : kPalette) list.append(QString::fromLatin1(entry.key));
    return list;
  }();
  return keys;
}

quint32 HmiSymbols::colorOf(const HmiWidget& element) {
  const PaletteEntry* entry = paletteEntry(element.color);
  return entry ? entry->color : defaultColor(element.kind);
}

QString HmiSymbols::paletteLabel(const QString& key) {
  const PaletteEntry* entry = paletteEntry(key);
  return QCoreApplication::translate("velmora::HmiSymbols", entry ? entry->label : QT_TRANSLATE_NOOP("velmora::HmiSymbols", "Default"));
}

quint32 HmiSymbols::defaultColor(HmiWidgetKind kind) {
  switch (kind) {
    case HmiWidgetKind::lamp:
      return 0xFFFFD740;
    case HmiWidgetKind::button:
      return 0xFF18FFFF;
    case HmiWidgetKind::toggle:
      return 0xFFB2FF59;
    case HmiWidgetKind::checkbox:
      return 0xFF40C4FF;
    case HmiWidgetKind::gauge:
      return 0xFFFFAB40;
    case HmiWidgetKind::trafficLight:
      return 0xFFFF5252;
    case HmiWidgetKind::conveyor:
      return 0xFF607D8B;
    case HmiWidgetKind::digitalDisplay:
    case HmiWidgetKind::analogDisplay:
      return 0xFF64FFDA;
    case HmiWidgetKind::slider:
      return 0xFFE040FB;
    case HmiWidgetKind::motor:
      return 0xFF18FFFF;
    case HmiWidgetKind::pump:
      return 0xFF40C4FF;
    case HmiWidgetKind::valve:
      return 0xFF69F0AE;
    case HmiWidgetKind::tank:
      return 0xFF448AFF;
    case HmiWidgetKind::textLabel:
      return 0xB3FFFFFF;
  }
  // Reached only by a kind without a case above, which then draws in opaque white.
  return 0xFFFFFFFF;
}

DataType HmiSymbols::defaultDataType(HmiWidgetKind kind) {
  switch (kind) {
    case HmiWidgetKind::gauge:
    case HmiWidgetKind::analogDisplay:
    case HmiWidgetKind::slider:
    case HmiWidgetKind::tank:
      return DataType::real;
    case HmiWidgetKind::digitalDisplay:
    case HmiWidgetKind::trafficLight:
      return DataType::doubleInt;
    default:
      return DataType::boolean;
  }
}

QString HmiSymbols::chooserIcon(HmiWidgetKind kind) {
  switch (kind) {
    case HmiWidgetKind::lamp:
      return QStringLiteral("lightbulb");
    case HmiWidgetKind::button:
      return QStringLiteral("radio_button_checked");
    case HmiWidgetKind::toggle:
      return QStringLiteral("toggle_on");
    case HmiWidgetKind::checkbox:
      return QStringLiteral("check_box");
    case HmiWidgetKind::gauge:
      return QStringLiteral("speed");
    case HmiWidgetKind::trafficLight:
      return QStringLiteral("traffic");
    case HmiWidgetKind::conveyor:
      return QStringLiteral("linear_scale");
    case HmiWidgetKind::digitalDisplay:
      return QStringLiteral("numbers");
    case HmiWidgetKind::analogDisplay:
      return QStringLiteral("analytics");
    case HmiWidgetKind::slider:
      return QStringLiteral("tune");
    case HmiWidgetKind::motor:
      return QStringLiteral("rotate_right");
    case HmiWidgetKind::pump:
      return QStringLiteral("water");
    case HmiWidgetKind::valve:
      return QStringLiteral("plumbing");
    case HmiWidgetKind::tank:
      return QStringLiteral("storage");
    case HmiWidgetKind::textLabel:
      return QStringLiteral("text_fields");
  }
  return {};
}

bool HmiSymbols::isMovingKind(HmiWidgetKind kind) {
  return kind == HmiWidgetKind::conveyor || kind == HmiWidgetKind::motor || kind == HmiWidgetKind::pump ||
         kind == HmiWidgetKind::tank;
}

// No known value counts as off. With an OFF value of 1, a BOOL element is on at 0 and off at 1; a
// REAL ignores the OFF value.
bool HmiSymbols::isOn(const HmiWidget& element, std::optional<double> value) {
  if (!value) return false;
  // A REAL is on whenever it is not 0; other types are on whenever they are not the OFF value.
  if (element.isReal()) return *value != 0.0;
  return *value != element.offValue;
}

// Equal bounds would divide by zero and give 0 instead. Reversed bounds work: from 100 down to 0,
// the value 25 gives (25 - 100) / (0 - 100) = 0.75.
double HmiSymbols::fraction(const HmiWidget& element, std::optional<double> value) {
  if (!value || element.max == element.min) return 0.0;
  const double f = (*value - element.min) / (element.max - element.min);
  // std::clamp would let a NaN through, and a NaN in the state would make it unequal even to
  // itself, so a view comparing states would repaint each time.
  if (std::isnan(f)) return 0.0;
  return std::clamp(f, 0.0, 1.0);
}

// A REAL of 23.46 reads "23.5", while an integer type cuts 7.9 to "7" and does not round it. The
// unit follows after a blank, but "--" stands without one.
QString HmiSymbols::valueText(const HmiWidget& element, std::optional<double> value) {
  if (!value) return QStringLiteral("--");
  // Adding 0.0 turns a truncated -0 into 0.
  QString text =
      element.isReal() ? QString::number(*value, 'f', 1) : QString::number(std::trunc(*value) + 0.0, 'f', 0);
  if (!element.unit.isEmpty()) text += QLatin1Char(' ') + element.unit;
  return text;
}

// Infinity passes as whole, NaN does not, because it equals nothing; trafficLightLamps handles
// both.
bool HmiSymbols::kindIsInt(double value) {
  return value == std::round(value);
}

// At most one lamp is lit when the state comes from a value; a lamp list can light several at
// once.
std::array<bool, 3> HmiSymbols::trafficLightLamps(const HmiSymbolState& state) {
  if (state.lamps) {
    const QList<bool>& list = *state.lamps;
    // The size is checked before each access, so a list shorter than three leaves the remaining
    // lamps dark.
    return {list.size() > 0 && list[0], list.size() > 1 && list[1], list.size() > 2 && list[2]};
  }
  int lit = 0;
  if (state.value) {
    const double value = *state.value;
    if (kindIsInt(value)) {
      // Clamping before the cast keeps huge or infinite values within int: -2 gives 0 (dark) and 7
      // gives 3 (green).
      lit = static_cast<int>(std::clamp(value, 0.0, 3.0));
    } else if (state.fraction <= 0.0) {
      lit = 0;
    } else {
      // On a range of 0 to 10, 2.5 has the fraction 0.25 and lights red, 5.5 yellow and 7.5 green.
      // A NaN has the fraction 0 and was already left dark above.
      lit = state.fraction < 0.34 ? 1 : state.fraction < 0.67 ? 2 : 3;
    }
  }
  return {lit == 1, lit == 2, lit == 3};
}

// The value is stored raw beside what is derived from it, because trafficLightLamps needs the
// number itself and not only its fraction. The phase is taken over unchanged.
HmiSymbolState HmiSymbols::deriveState(const HmiWidget& element, std::optional<double> value,
                                       const std::optional<QList<bool>>& lamps, double phase) {
  HmiSymbolState state;
  state.kind = element.kind;
  state.color = colorOf(element);
  state.value = value;
  state.on = isOn(element, value);
  state.fraction = fraction(element, value);
  state.valueText = valueText(element, value);
  state.phase = phase;
  state.lamps = lamps;
  return state;
}

}  // namespace velmora
