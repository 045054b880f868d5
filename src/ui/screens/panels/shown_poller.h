#pragma once

#include "core/plc/plc_value.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace velmora {

class EipService;

// The once-a-second read of a panel's cards: while its screen is shown (not hidden, not covered by
// another screen) and connected, it reads the tags of the cards in view in one batch through the
// connection's worker and hands the readings over. At most one read is in flight; a poll asked for
// meanwhile (after a write) follows when it returns. The timer stops while the screen is hidden.
class ShownPoller : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPeriodMs = 1000;

  // `collect` gives the tags of the cards in view; `apply` takes what the read gave.
  using Collect = std::function<QList<PlcTagRef>()>;
  using Apply = std::function<void(const PlcReadings&)>;

  ShownPoller(QWidget* screen, EipService* eip, Collect collect, Apply apply);

  const QTimer* timer() const { return &m_timer; }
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
