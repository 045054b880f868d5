#pragma once

#include <QFrame>

class QLabel;
class QTimer;

namespace velmora {

enum class MessageTone { info, success, error };

// The short message shown at the bottom of the window for a few seconds.
class MessageBar : public QFrame {
  Q_OBJECT
 public:
  explicit MessageBar(QWidget* parent);
  void show(const QString& text, int durationMs, MessageTone tone);
  QString text() const;
  // Keeps the bar at the bottom centre of its parent.
  void place();

 private:
  QLabel* m_label;
  QTimer* m_timer;
};

}  // namespace velmora
