#pragma once

class QWidget;

namespace velmora {

struct AppContext;
class ScaffoldShell;

// The I/O list over the demo plant: digital and analog points of every kind, some checked, some
// with a problem, one with a photo, one whose sensor cannot be read. Added once; while connected
// the list reads its values at once.
ScaffoldShell* iosListShot(AppContext* ctx);
// The edit, comment, photo and cable dialogs of the list, and the first page of its printout.
QWidget* iosEditDialogShot(AppContext* ctx, QWidget* parent);
QWidget* iosCommentDialogShot(AppContext* ctx, QWidget* parent);
QWidget* iosPhotoDialogShot(AppContext* ctx, QWidget* parent);
QWidget* iosCableDialogShot(AppContext* ctx, QWidget* parent);
QWidget* iosPrintoutShot(AppContext* ctx, QWidget* parent);

}  // namespace velmora
