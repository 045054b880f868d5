#pragma once

#include "core/model/plant.h"

#include <QList>

namespace velmora {

struct AppContext;

// A fault list over the demo plant in which some tags hold alarm values.
QList<Fault> demoFaults();

// Faults the demo plant cannot read: a misspelt tag and a sensor whose reads fail.
QList<Fault> unreadableFaults();

// Makes the demo faults, and then the extra ones, the project's fault list and, while connected,
// waits for one poll of the fault monitor.
void pollDemoFaults(AppContext* ctx, const QList<Fault>& extra = {});

}  // namespace velmora
