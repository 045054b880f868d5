#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace velmora {

struct AppContext;
class ScaffoldShell;

// One screen the screenshot tool pushes over the home screen for each signed-in role and language
// (the home screen itself is always rendered). A make that gives no screen only prepares a state
// of the home screen, which is then rendered as it is.
// A live shot is taken while connected to the simulated demo controller, once its reads have
// had time to arrive.
struct ScreenShot {
  QString name;
  std::function<ScaffoldShell*(AppContext*)> make;
  bool live = false;
  // Waits, after the screen is shown, until it shows what the picture is of.
  std::function<void(ScaffoldShell*)> ready = {};
};

// One dialog the tool renders, opened over the current screen: signed out (once per language) or
// signed in (once per role and language).
struct DialogShot {
  QString name;
  bool signedIn = false;
  std::function<QWidget*(AppContext*, QWidget* parent)> make;
};

QList<ScreenShot> screenShots();
QList<DialogShot> dialogShots();

}  // namespace velmora
