#pragma once

#include "core/model/documents.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmora {

// What one HMI symbol shows: everything its drawing depends on. Two equal states draw the same
// picture, so a view repaints only when its state changes.
struct HmiSymbolState {
  HmiWidgetKind kind = HmiWidgetKind::lamp;
  quint32 color = 0;            // ARGB
  std::optional<double> value;  // the raw value; none while no value is known
  bool on = false;
  double fraction = 0.0;             // position of the value between minimum and maximum, 0..1
  QString valueText;                 // "--" without a value
  double phase = 0.0;                // position of the looping animation, 0..1
  std::optional<QList<bool>> lamps;  // red, yellow, green of a traffic light on three BOOL tags

  bool operator==(const HmiSymbolState&) const = default;
};

// Colours, labels and defaults of the HMI symbols, and how an element's value becomes the state a
// symbol shows. Colours are ARGB values (the core has no QColor).
class HmiSymbols {
 public:
  // The colour keys an element may choose, in the order the colour choice lists them.
  static const QStringList& paletteKeys();
  // The palette colour of the element's colour key; the kind's default for any other key.
  static quint32 colorOf(const HmiWidget& element);
  // "Red"/"Rot", …; "Default"/"Standard" for a key outside the palette (also "").
  static QString paletteLabel(const QString& key);
  static quint32 defaultColor(HmiWidgetKind kind);
  // REAL for the instruments, DINT for displays of numbers and traffic lights, else BOOL.
  static DataType defaultDataType(HmiWidgetKind kind);
  // Ligature of the Material icon that stands for the kind in the kind chooser.
  static QString chooserIcon(HmiWidgetKind kind);
  // Conveyor, motor, pump and tank move while they are on.
  static bool isMovingKind(HmiWidgetKind kind);

  static bool isOn(const HmiWidget& element, std::optional<double> value);
  static double fraction(const HmiWidget& element, std::optional<double> value);
  static QString valueText(const HmiWidget& element, std::optional<double> value);
  // True for a value without fractional part.
  static bool kindIsInt(double value);
  // Lit lamps of a traffic light (red, yellow, green): from the lamp list when there is one, else
  // from the value (0 dark, 1 red, 2 yellow, 3 green; a value with a fraction goes by the fraction).
  static std::array<bool, 3> trafficLightLamps(const HmiSymbolState& state);

  static HmiSymbolState deriveState(const HmiWidget& element, std::optional<double> value,
                                    const std::optional<QList<bool>>& lamps, double phase);
};

}  // namespace velmora
