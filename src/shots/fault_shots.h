#pragma once

#include "core/model/plant.h"

#include <QList>

namespace velmora {

struct AppContext;

// A fault list over the demo plant in which some tags hold alarm values.
QList<Fault> demoFaults();

// Adds the demo faults when the project has none, connects to the simulated controller (the
// connection probe only needs a loopback port that accepts) and waits for one poll of the fault
// monitor.
void watchDemoFaults(AppContext* ctx);

}  // namespace velmora
