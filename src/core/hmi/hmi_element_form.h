#pragma once

#include "core/model/documents.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::hmi {

// The working values of the element dialog and its rules: which fields show, what the live
// preview draws and the element a save makes. Numbers are kept as the texts typed.
struct ElementForm {
  HmiWidgetKind kind = HmiWidgetKind::lamp;
  QString label;
  QString tag;
  QString tag2;
  QString tag3;
  TagType dataType = DataType::boolean;
  QString onText;
  QString offText;
  QString minText;
  QString maxText;
  QString unit;
  QString color;
  bool technicianWritable = false;

  // A new element: a lamp with the lamp's default data type, ON 1, OFF 0, range 0 to 100.
  static ElementForm forNew();
  static ElementForm from(const HmiWidget& widget);

  // Choosing a kind also gives it its default data type.
  void chooseKind(HmiWidgetKind newKind);

  bool boolTrafficLight() const;
  // Yellow and green tags, and "Tag red" for the first one.
  bool showsLampTags() const { return boolTrafficLight(); }
  // The hint on the integer states of a traffic light.
  bool showsIntegerHint() const { return kind == HmiWidgetKind::trafficLight && !boolTrafficLight(); }
  bool showsOnOff() const;
  bool showsRange() const;

  // The preview element: this kind, data type, range, unit and colour with ON 1 and OFF 0.
  HmiWidget previewWidget() const;
  // 3 for a traffic light, 1 for a BOOL, 70 otherwise.
  double previewValue() const;
  // (false, true, false) for a BOOL traffic light.
  std::optional<QList<bool>> previewLamps() const;

  // The element saved under this id: texts trimmed, numbers with a decimal comma accepted and
  // 1, 0, 0 and 100 for ON, OFF, min and max that are not numbers.
  HmiWidget toWidget(const QString& id) const;
};

}  // namespace velmora::hmi
