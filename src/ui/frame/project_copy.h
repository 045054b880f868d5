#pragma once

#include <functional>

class QWidget;

namespace velmora {

class KeyValueStore;
class Navigator;

// "Save as…" for a project that cannot be saved to its own file: asks for a file and writes a copy
// of everything in memory into it off the UI thread, then says where it went or why not. done gets
// true once the copy is on disk; it is not called when the user cancels the file dialog.
void saveProjectCopy(KeyValueStore* store, Navigator* navigator, QWidget* parent,
                     const std::function<void(bool saved)>& done = {});

}  // namespace velmora
