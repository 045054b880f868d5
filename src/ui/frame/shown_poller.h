#pragma once

#include "core/plc/plc_value.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace velmora {

class EipService;

// The periodic read of what a screen shows: while the screen is shown (not hidden, not covered by
// another screen) and connected, it reads the tags `collect` gives in one batch through the
// connection's worker and hands the readings to `apply`, each tag by its type. At most one read is
// in flight; a poll asked for meanwhile (after a write) follows when it returns. The timer stops
// while the screen is hidden, and a shown screen is read at once.
class ShownPoller : public QObject {
  Q_OBJECT
 public:
  // `collect` gives the tags in view (none: nothing to read now); `apply` takes what the read gave.
  using Collect = std::function<QList<PlcTagRef>()>;
  using Apply = std::function<void(const PlcReadings&)>;

  ShownPoller(QWidget* screen, EipService* eip, int periodMs, Collect collect, Apply apply);

  const QTimer* timer() const { return &m_timer; }
  bool busy() const { return m_busy; }
  // 0 or less: no reads but those asked for with pollNow().
  void setPeriod(int periodMs);
  // Reads now, or as soon as the read in flight returns.
  void pollNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish(const PlcReadings* readings);

  QWidget* m_screen;
  EipService* m_eip;
  Collect m_collect;
  Apply m_apply;
  QTimer m_timer;
  bool m_busy = false;
  bool m_again = false;
};

}  // namespace velmora
