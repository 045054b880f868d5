#pragma once

#include "core/hmi/hmi_poll.h"
#include "core/model/documents.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::hmi {

// What the signed-in user and the screen allow at the moment.
struct Access {
  bool programmer = false;
  bool connected = false;
  bool editMode = false;
};

// Kinds a tap switches on and off.
bool isSwitchKind(HmiWidgetKind kind);
// Not in edit mode, connected, a tag to write, and a programmer or an element released for
// technicians ("tw").
bool mayWrite(const HmiWidget& widget, const Access& access);
// The lock a run-mode switch shows when it has a tag but may not be written.
bool showsLock(const HmiWidget& widget, const Access& access);

// What a tap on a tile does.
enum class TapAction { none, toggle, momentary, openEditor };
TapAction tapAction(const HmiWidget& widget, const Access& access);
// A long press in run mode switches a programmer to edit mode.
bool longPressEntersEditMode(const Access& access);

// The value a tap writes: ON when nothing is known or the known value equals the OFF value,
// otherwise OFF (any value other than OFF counts as on).
double toggleValue(const HmiWidget& widget, std::optional<double> known);

// The value the tile shows: none in edit mode or before the first read.
std::optional<double> tileValue(const HmiWidget& widget, const TagValues& values, bool editMode);
// The lamps of a BOOL traffic light (red, yellow, green; lit when read and not 0, all dark in edit
// mode); none for every other element.
std::optional<QList<bool>> tileLamps(const HmiWidget& widget, const TagValues& values, bool editMode);
// A tag of an element that gave no value in the last read, and why.
struct TileFailure {
  QString tag;
  QString reason;
  bool operator==(const TileFailure&) const = default;
};
// The first of the element's tags that failed in the last read; none in edit mode, for a text
// label (never read) or while every tag reads.
std::optional<TileFailure> tileFailure(const HmiWidget& widget, const TagFailures& failures, bool editMode);
// How many elements of the screen show a failed tag.
int failedElements(const HmiScreen& screen, const TagFailures& failures);

// The line under the label: the tag ("—" without one) for displays, gauges, tanks, sliders and
// elements without a value, "{n} × BOOL" for a BOOL traffic light, otherwise the value and unit.
QString tileSubtitle(const HmiWidget& widget, std::optional<double> value);
// The label, or the kind's label when the element has none.
QString displayLabel(const HmiWidget& widget);

// A slider spans min to max, or min to min + 1 when they are equal; reversed bounds are swapped.
struct SliderRange {
  double low = 0;
  double high = 1;
  double clamp(double value) const;
};
SliderRange sliderRange(const HmiWidget& widget);
// Where the thumb stands: the known value, or the lower end when none.
double sliderPosition(const HmiWidget& widget, std::optional<double> known);

// The value kept after a successful write: as written for REAL, cut to an integer otherwise.
double valueAfterWrite(const HmiWidget& widget, double written);
// The audit detail of a write: "{label} = {value} → {tag}", with the German kind label.
QString writeDetail(const HmiWidget& widget, double written);

// A number in its shortest form with at least one decimal: 1.0, 23.5, 0.125.
QString formatDecimal(double value);
// REAL: one decimal; other types: the value cut to an integer.
QString valueText(const HmiWidget& widget, double value);

}  // namespace velmora::hmi
