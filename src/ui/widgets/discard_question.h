#pragma once

#include <functional>

class QWidget;

namespace velmora {

// Asks "Discard changes?" over `parent` without blocking; `discard` runs only when the user
// chooses to throw the edits away. Escape and the default button keep editing.
void askDiscardChanges(QWidget* parent, std::function<void()> discard);

}  // namespace velmora
