/*
 * Carries an HMI element into editable dialog texts and back, and decides from the chosen kind and
 * data type which input groups show and what the preview draws. Numbers become text through
 * formatDecimal and return through decimalNumber, so a half-typed text can stay in the form and
 * falls to a default only when a widget is built. The display rules read the current fields on
 * each call and keep no derived state.
 */
#include "core/hmi/hmi_element_form.h"

#include "core/hmi/hmi_symbols.h"
#include "core/hmi/hmi_tile_rules.h"
#include "core/model/number_text.h"

namespace velmora::hmi {

ElementForm ElementForm::forNew() {
  ElementForm form;
  form.chooseKind(HmiWidgetKind::lamp);
  form.onText = formatDecimal(1);
  form.offText = formatDecimal(0);
  form.minText = formatDecimal(0);
  form.maxText = formatDecimal(100);
  return form;
}

// Sets kind directly, since chooseKind would replace the element's stored data type with the
// kind's default.
ElementForm ElementForm::from(const HmiWidget& widget) {
  ElementForm form;
  form.kind = widget.kind;
  form.label = widget.label;
  form.tag = widget.tag;
  form.tag2 = widget.tag2;
  form.tag3 = widget.tag3;
  form.dataType = widget.dataType;
  form.onText = formatDecimal(widget.onValue);
  form.offText = formatDecimal(widget.offValue);
  form.minText = formatDecimal(widget.min);
  form.maxText = formatDecimal(widget.max);
  form.unit = widget.unit;
  form.color = widget.color;
  form.technicianWritable = widget.technicianWritable;
  return form;
}

// Discards any data type picked earlier, so a caller that wants another type must set it after
// this call.
void ElementForm::chooseKind(HmiWidgetKind newKind) {
  kind = newKind;
  dataType = HmiSymbols::defaultDataType(newKind);
}

bool ElementForm::boolTrafficLight() const {
  return kind == HmiWidgetKind::trafficLight && dataType == DataType::boolean;
}

bool ElementForm::showsOnOff() const {
  return dataType == DataType::boolean && !boolTrafficLight();
}

// The four instruments show the range even as integers; a lamp, say, shows it only as REAL.
bool ElementForm::showsRange() const {
  switch (kind) {
    case HmiWidgetKind::gauge:
    case HmiWidgetKind::tank:
    case HmiWidgetKind::slider:
    case HmiWidgetKind::analogDisplay:
      return true;
    default:
      return dataType == DataType::real;
  }
}

HmiWidget ElementForm::previewWidget() const {
  HmiWidget widget;
  widget.kind = kind;
  widget.dataType = dataType;
  widget.min = decimalNumber(minText).value_or(0);
  widget.max = decimalNumber(maxText).value_or(100);
  widget.unit = unit;
  widget.color = color;
  widget.onValue = 1;
  widget.offValue = 0;
  return widget;
}

// With the range 0 to 100, 70 fills an instrument to 0.7; for a BOOL traffic light, previewLamps
// overrides the 3.
double ElementForm::previewValue() const {
  if (kind == HmiWidgetKind::trafficLight) return 3;
  if (dataType == DataType::boolean) return 1;
  return 70;
}

std::optional<QList<bool>> ElementForm::previewLamps() const {
  if (!boolTrafficLight()) return std::nullopt;
  return QList<bool>{false, true, false};
}

HmiWidget ElementForm::toWidget(const QString& id) const {
  HmiWidget widget;
  widget.id = id;
  widget.kind = kind;
  widget.label = label.trimmed();
  widget.tag = tag.trimmed();
  widget.tag2 = tag2.trimmed();
  widget.tag3 = tag3.trimmed();
  widget.dataType = dataType;
  widget.onValue = decimalNumber(onText).value_or(1);
  widget.offValue = decimalNumber(offText).value_or(0);
  widget.min = decimalNumber(minText).value_or(0);
  widget.max = decimalNumber(maxText).value_or(100);
  widget.unit = unit.trimmed();
  widget.color = color;
  widget.technicianWritable = technicianWritable;
  return widget;
}

}  // namespace velmora::hmi
