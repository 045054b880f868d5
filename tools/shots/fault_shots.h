#pragma once

#include "core/model/plant.h"

#include <QList>

namespace velmora {

struct AppContext;

// A fault list over the demo plant in which some tags hold alarm values.
QList<Fault> demoFaults();

// Adds the demo faults when the project has none and, while connected, waits for one poll of the
// fault monitor.
void pollDemoFaults(AppContext* ctx);

}  // namespace velmora
