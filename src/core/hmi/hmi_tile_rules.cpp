/*
 * Decides how a tile behaves and what it shows, given the user's access and the values and
 * failures of the last polls. mayWrite is the central permission: the lock and the tap action both
 * build on it. Values and failures are looked up through readRef, so a tile finds exactly what was
 * polled for its data type. The rest shapes numbers for the slider, the subtitle, the form texts
 * and the audit entry.
 */
#include "core/hmi/hmi_tile_rules.h"

#include "core/audit/audit_entries.h"

#include <QLocale>

#include <algorithm>

#include <cmath>

namespace velmora::hmi {

bool isSwitchKind(HmiWidgetKind kind) {
  switch (kind) {
    case HmiWidgetKind::toggle:
    case HmiWidgetKind::checkbox:
    case HmiWidgetKind::motor:
    case HmiWidgetKind::pump:
    case HmiWidgetKind::valve:
      return true;
    default:
      return false;
  }
}

bool mayWrite(const HmiWidget& widget, const Access& access) {
  return !access.editMode && access.connected && !widget.tag.isEmpty() &&
         (access.programmer || widget.technicianWritable);
}

// The lock also appears while disconnected, even for a programmer, because mayWrite needs a
// connection.
bool showsLock(const HmiWidget& widget, const Access& access) {
  return !access.editMode && isSwitchKind(widget.kind) && !widget.tag.isEmpty() && !mayWrite(widget, access);
}

TapAction tapAction(const HmiWidget& widget, const Access& access) {
  // Edit mode has to be decided first: mayWrite is false there, so the next check would swallow
  // the programmer's tap.
  if (access.editMode) return access.programmer ? TapAction::openEditor : TapAction::none;
  if (!mayWrite(widget, access)) return TapAction::none;
  if (isSwitchKind(widget.kind)) return TapAction::toggle;
  if (widget.kind == HmiWidgetKind::button) return TapAction::momentary;
  return TapAction::none;
}

bool longPressEntersEditMode(const Access& access) {
  return !access.editMode && access.programmer;
}

// With ON 5 and OFF 2, a known 3 writes 2, and a known 2 or no value writes 5.
double toggleValue(const HmiWidget& widget, std::optional<double> known) {
  if (!known || *known == widget.offValue) return widget.onValue;
  return widget.offValue;
}

std::optional<double> tileValue(const HmiWidget& widget, const TagValues& values, bool editMode) {
  if (editMode) return std::nullopt;
  const auto it = values.constFind(readRef(widget, widget.tag));
  if (it == values.cend()) return std::nullopt;
  return *it;
}

std::optional<QList<bool>> tileLamps(const HmiWidget& widget, const TagValues& values, bool editMode) {
  if (!widget.isBoolTrafficLight()) return std::nullopt;
  QList<bool> lamps;
  for (const QString& tag : {widget.tag, widget.tag2, widget.tag3}) {
    const auto it = values.constFind(readRef(widget, tag));
    // Each of the three tags adds an entry, so an empty or unread tag gives a dark lamp and does
    // not move green into yellow's place.
    lamps.append(!editMode && !tag.isEmpty() && it != values.cend() && *it != 0);
  }
  return lamps;
}

std::optional<TileFailure> tileFailure(const HmiWidget& widget, const TagFailures& failures, bool editMode) {
  if (editMode || widget.kind == HmiWidgetKind::textLabel) return std::nullopt;
  for (const QString& tag : widget.allTags())
    if (const auto it = failures.constFind(readRef(widget, tag)); it != failures.cend())
      return TileFailure{tag, *it};
  return std::nullopt;
}

int failedElements(const HmiScreen& screen, const TagFailures& failures) {
  return int(std::count_if(screen.widgets.cbegin(), screen.widgets.cend(), [&](const HmiWidget& widget) {
    // Counts by the run-mode rule, whatever mode the screen is in.
    return tileFailure(widget, failures, false).has_value();
  }));
}

QString tileSubtitle(const HmiWidget& widget, std::optional<double> value) {
  const QString none = QStringLiteral("—");
  if (widget.isBoolTrafficLight()) {
    const qsizetype count = widget.allTags().size();
    return count == 0 ? none : QStringLiteral("%1 × BOOL").arg(count);
  }
  switch (widget.kind) {
    case HmiWidgetKind::gauge:
    case HmiWidgetKind::tank:
    case HmiWidgetKind::digitalDisplay:
    case HmiWidgetKind::analogDisplay:
    case HmiWidgetKind::slider:
    case HmiWidgetKind::textLabel:
      return widget.tag.isEmpty() ? none : widget.tag;
    default:
      break;
  }
  // What remains are kinds such as lamps, switches and motors, which show their tag until a value
  // is known.
  if (!value) return widget.tag.isEmpty() ? none : widget.tag;
  const QString text = valueText(widget, *value);
  return widget.unit.isEmpty() ? text : text + QLatin1Char(' ') + widget.unit;
}

QString displayLabel(const HmiWidget& widget) {
  return widget.label.isEmpty() ? hmiWidgetKindLabel(widget.kind) : widget.label;
}

// A NaN would pass through std::clamp, so it goes to the lower end. std::clamp also needs low not
// above high, which sliderRange ensures by ordering the bounds.
double SliderRange::clamp(double value) const {
  return std::isnan(value) ? low : std::clamp(value, low, high);
}

// Bounds of 8 and 8 give 8 to 9, so the slider keeps a width to divide by; 100 and 0 give 0 to
// 100.
SliderRange sliderRange(const HmiWidget& widget) {
  if (widget.max == widget.min) return {widget.min, widget.min + 1};
  return {std::min(widget.min, widget.max), std::max(widget.min, widget.max)};
}

double sliderPosition(const HmiWidget& widget, std::optional<double> known) {
  const SliderRange range = sliderRange(widget);
  return range.clamp(known.value_or(range.low));
}

// Writing 3.7 to an integer element keeps 3.
double valueAfterWrite(const HmiWidget& widget, double written) {
  return widget.isReal() ? written : std::trunc(written);
}

QString writeDetail(const HmiWidget& widget, double written) {
  return audit::writeDetail(displayLabel(widget), formatDecimal(written), widget.tag);
}

QString formatDecimal(double value) {
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // 100 becomes "100.0". Texts with an exponent, NaN and infinity stay as they are, since ".0"
  // after them would no longer read as a number.
  if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
    text += QStringLiteral(".0");
  return text;
}

// Gives no unit, unlike HmiSymbols::valueText; tileSubtitle adds it. An integer type shows -3.7 as
// "-3".
QString valueText(const HmiWidget& widget, double value) {
  if (widget.isReal()) return QString::number(value, 'f', 1);
  // A value beyond the integers (NaN, infinity) is shown as it is rather than cut.
  if (!std::isfinite(value) || std::abs(value) >= 9.2e18) return QString::number(value);
  return QString::number(qint64(std::trunc(value)));
}

}  // namespace velmora::hmi
