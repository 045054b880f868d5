#pragma once

class QWidget;

namespace velmora {

struct AppContext;
class ScaffoldShell;

// The plan screen over two generated distribution plans (the first with links to its later pages):
// the empty schema store, a search hit lit on its page, a followed link's destination lit, and the
// page and I/O search dialogs. The documents go into the (temporary) home's documents folder.
ScaffoldShell* planEmptyShot(AppContext* ctx);
ScaffoldShell* planSearchHitShot(AppContext* ctx);
ScaffoldShell* planDestinationShot(AppContext* ctx);
// The first plan with one mark of each kind on its first page, the rectangle selected with the
// tool "move".
ScaffoldShell* planMarksShot(AppContext* ctx);
QWidget* planSymbolChooserShot(AppContext* ctx, QWidget* parent);
QWidget* planPrintRangeShot(AppContext* ctx, QWidget* parent);
// Waits until the plan screen shows its pages rendered and, for the two lit shots, the highlight.
void planReady(ScaffoldShell* screen);
QWidget* planPageDialogShot(AppContext* ctx, QWidget* parent);
QWidget* planIoSearchDialogShot(AppContext* ctx, QWidget* parent);

}  // namespace velmora
