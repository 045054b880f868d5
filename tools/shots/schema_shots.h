#pragma once

class QWidget;

namespace velmora {

struct AppContext;
class ScaffoldShell;

// The plant schema shots, over three seeded schemas added to the fixture project on first use
// (some components bound, so all three border colours show): the list, the editor on the
// ventilation and on the heating circuit schema, and the component dialog.
ScaffoldShell* schemaListShot(AppContext* ctx);
ScaffoldShell* schemaVentilationShot(AppContext* ctx);
ScaffoldShell* schemaHeatingShot(AppContext* ctx);
QWidget* schemaComponentDialogShot(AppContext* ctx, QWidget* parent);

}  // namespace velmora
