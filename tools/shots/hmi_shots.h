#pragma once

class QWidget;

namespace velmora {

struct AppContext;
class ScaffoldShell;

// The HMI shots, over a few HMI screens added to the fixture project on first use: the list, a
// run-mode screen with every kind on and off (injected values), a run-mode screen polling the demo
// plant with elements on tags it cannot read, edit mode and the element dialog.
ScaffoldShell* hmiListShot(AppContext* ctx);
ScaffoldShell* hmiRunShot(AppContext* ctx);
ScaffoldShell* hmiCannotReadShot(AppContext* ctx);
ScaffoldShell* hmiEditShot(AppContext* ctx);
QWidget* hmiElementDialogShot(AppContext* ctx, QWidget* parent);
// The element dialog with an empty tag and a range that is not one: each reason under its field.
QWidget* hmiElementInvalidDialogShot(AppContext* ctx, QWidget* parent);

}  // namespace velmora
