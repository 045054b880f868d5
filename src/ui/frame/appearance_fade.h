#pragma once

#include <functional>

class QWidget;

namespace velmora {

// How long a change of the appearance (text scale, icon size, language) takes on screen.
inline constexpr int kAppearanceFadeMs = 200;

// Makes `change` to what `window` shows and lets the old picture fade into the new one over
// kAppearanceFadeMs. The fading picture lets every click through, so the window works at once.
// A window that is not on screen is changed without a fade.
void fadeAppearance(QWidget* window, const std::function<void()>& change);

}  // namespace velmora
