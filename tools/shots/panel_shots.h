#pragma once

class QWidget;

namespace velmora {

struct AppContext;
class ScaffoldShell;

// The variable panels over entries on the demo plant's tags, added to the fixture project on first
// use: analog signals and mode selectors as polled, saved variables each read once, the HVAC
// components, the simulation panel after a read of the test variable, and the four edit dialogs.
ScaffoldShell* analogShot(AppContext* ctx);
ScaffoldShell* modesShot(AppContext* ctx);
ScaffoldShell* savedVarsShot(AppContext* ctx);
ScaffoldShell* hvacShot(AppContext* ctx);
ScaffoldShell* simulationShot(AppContext* ctx);
QWidget* analogDialogShot(AppContext* ctx, QWidget* parent);
QWidget* modeDialogShot(AppContext* ctx, QWidget* parent);
QWidget* savedVarDialogShot(AppContext* ctx, QWidget* parent);
QWidget* hvacDialogShot(AppContext* ctx, QWidget* parent);

}  // namespace velmora
