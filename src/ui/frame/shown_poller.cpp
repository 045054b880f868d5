/*
 * Timer, Show event and direct calls all end in pollNow(), which starts one batch read that
 * finish() closes. m_busy marks the read in flight, and m_again remembers that another was asked
 * for meanwhile.
 */
#include "ui/frame/shown_poller.h"

#include "core/plc/eip_service.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

ShownPoller::ShownPoller(QWidget* screen, EipService* eip, int periodMs, Collect collect, Apply apply)
    : QObject(screen),
      m_screen(screen),
      m_eip(eip),
      m_collect(std::move(collect)),
      m_apply(std::move(apply)) {
  m_timer.setInterval(periodMs);
  connect(&m_timer, &QTimer::timeout, this, &ShownPoller::pollNow);
  screen->installEventFilter(this);
}

void ShownPoller::setPeriod(int periodMs) {
  m_timer.setInterval(std::max(periodMs, 0));
  if (periodMs <= 0)
    m_timer.stop();
  else if (m_screen->isVisible())
    m_timer.start();
}

bool ShownPoller::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_screen && m_timer.interval() > 0) {
    if (event->type() == QEvent::Show) {
      m_timer.start();
      // After the layout has placed the screen's parts, so that the first read knows what is in view.
      QTimer::singleShot(0, this, &ShownPoller::pollNow);
    } else if (event->type() == QEvent::Hide) {
      m_timer.stop();
      // A follow-up still owed is dropped, since showing the screen polls anyway.
      m_again = false;
    }
  }
  return QObject::eventFilter(watched, event);
}

void ShownPoller::pollNow() {
  if (m_busy) {
    m_again = true;
    return;
  }
  if (!m_eip->connected() || !m_screen->isVisible()) return;
  QList<PlcTagRef> tags = m_collect();
  if (tags.isEmpty()) return;
  m_busy = true;
  // With this as context both continuations run in the poller's thread, so the flags need no lock.
  m_eip->readBatch(tags, PlcRoute::worker)
      .then(this, [this](const PlcReadings& readings) { finish(&readings); })
      .onCanceled(this, [this] { finish(nullptr); });
}

void ShownPoller::finish(const PlcReadings* readings) {
  m_busy = false;
  if (readings) m_apply(*readings);
  // Reset before polling; several requests made during one read lead to a single follow-up, even
  // after a cancelled read.
  if (std::exchange(m_again, false)) pollNow();
}

}  // namespace velmora
