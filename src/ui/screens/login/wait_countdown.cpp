/*
 * Asks for the remaining wait every 250 ms while there is one and reports it in whole seconds.
 */
#include "ui/screens/login/wait_countdown.h"

#include <QTimer>

#include <algorithm>

namespace velmora {

WaitCountdown::WaitCountdown(WaitMs waitMs, Show show, QObject* parent)
    : QObject(parent), m_waitMs(std::move(waitMs)), m_show(std::move(show)), m_timer(new QTimer(this)) {
  m_timer->setInterval(250);
  connect(m_timer, &QTimer::timeout, this, &WaitCountdown::refresh);
}

void WaitCountdown::refresh() {
  const qint64 wait = m_waitMs();
  if (wait > 0 && !m_timer->isActive()) m_timer->start();
  if (wait <= 0) m_timer->stop();
  // Rounds up, so 1 ms still shows 1 and 1001 ms shows 2; 0 means the wait is over.
  m_show(int((std::max<qint64>(wait, 0) + 999) / 1000));
}

}  // namespace velmora
