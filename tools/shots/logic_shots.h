#pragma once

class QWidget;

namespace velmora {

struct AppContext;
class ScaffoldShell;

// The logic shots, over a few logic pages added to the fixture project on first use: the list, a
// function-block page, a ladder page with several branches, a structured-text page, its editor
// with the snippet palette, and the block dialog.
ScaffoldShell* logicListShot(AppContext* ctx);
ScaffoldShell* logicFupShot(AppContext* ctx);
ScaffoldShell* logicKopShot(AppContext* ctx);
ScaffoldShell* logicStShot(AppContext* ctx);
ScaffoldShell* logicEditShot(AppContext* ctx);
QWidget* logicBlockDialogShot(AppContext* ctx, QWidget* parent);

}  // namespace velmora
