#pragma once

#include "ui/widgets/message_bar.h"

#include <QString>

#include <functional>

namespace velmora {

class ScaffoldShell;

// How long a message stays at the bottom of the window.
inline constexpr int kMessageBriefMs = 2000;  // the confirmation of a quick action
inline constexpr int kMessageMs = 4000;       // the outcome of most actions
inline constexpr int kMessageLongMs = 6000;   // a failure whose reason takes a while to read
inline constexpr int kUndoMs = 5000;          // how long a deletion can be undone

// What a screen may ask of the window that shows it: open a screen on top, go back, start again
// from a new root, and show a short message at the bottom. The window implements it; screens reach
// it through AppContext::navigator and never know the window itself.
class Navigator {
 public:
  // Shows the screen on top of the current one and takes it over.
  virtual void push(ScaffoldShell* screen) = 0;
  // Closes the screen on top; the root screen stays.
  virtual void pop() = 0;
  // Closes every screen and shows this one as the only one.
  virtual void replaceRoot(ScaffoldShell* root) = 0;
  // Replaces any message shown. The defaults hold for calls through this interface.
  virtual void showMessage(const QString& text, int durationMs = kMessageMs,
                           MessageTone tone = MessageTone::info) = 0;
  // Shows the message with "Undo" for kUndoMs; `undo` runs when it is pressed.
  virtual void offerUndo(const QString& text, std::function<void()> undo) = 0;

 protected:
  ~Navigator() = default;
};

}  // namespace velmora
