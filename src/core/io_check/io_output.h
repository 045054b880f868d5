#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"
#include "core/plc/write_value.h"

#include <QString>

namespace velmora::io_check {

// What a row's write cell offers.
enum class WriteCell {
  none,    // an input
  locked,  // an output the user may not switch now (not connected, or a technician without release)
  toggle,  // a digital output: a switch that writes 1 or 0
  field,   // an analog output: a field whose number is written on Enter
};
// Outputs are written while connected, by programmers, and by technicians where the point's
// technician flag releases it.
WriteCell writeCell(const IoPoint& point, bool connected, bool programmer);
// Only digital and analog outputs have a technician flag to set.
bool isOutput(IoKind kind);

// The tag a write to the point goes to, with the point's data type.
PlcTagRef writeTarget(const IoPoint& point);
// The number typed into an analog output's field, as the point's data type takes it (WriteValue);
// a type the program does not know takes whole numbers, which the tag's own size then bounds.
WriteValue::Result typedOutputValue(const IoPoint& point, const QString& text);

// The label, or the tag when the label is empty: how titles and audit entries name a point.
QString pointName(const IoPoint& point);
// The audit entry of a write: "{label} = {value} → {tag}", a real with at least one decimal
// ("12.0"), an integer as it is.
QString writeDetail(const IoPoint& point, const PlcValue& value);
// The audit entry of a status change: "{name} → {status label}".
QString statusDetail(const IoPoint& point, IoCheckStatus status);

}  // namespace velmora::io_check
