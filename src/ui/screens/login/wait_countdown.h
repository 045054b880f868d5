#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace velmora {

// Counts down the wait a name must sit out after failed attempts: show() gets the whole seconds
// left (0 once it may try again) at every refresh and while the wait runs.
class WaitCountdown : public QObject {
  Q_OBJECT
 public:
  using WaitMs = std::function<qint64()>;
  using Show = std::function<void(int seconds)>;

  WaitCountdown(WaitMs waitMs, Show show, QObject* parent);

  void refresh();

 private:
  WaitMs m_waitMs;
  Show m_show;
  QTimer* m_timer;
};

}  // namespace velmora
