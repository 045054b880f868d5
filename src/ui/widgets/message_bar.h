#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace velmora {

enum class MessageTone { info, success, error };

// The short message shown at the bottom of the window for a few seconds.
class MessageBar : public QFrame {
  Q_OBJECT
 public:
  explicit MessageBar(QWidget* parent);
  // An action offered beside the text while it shows (an "Undo"); running it hides the bar.
  struct Action {
    QString text;
    std::function<void()> run;
  };
  void show(const QString& text, int durationMs, MessageTone tone, Action action = {});
  QString text() const;
  QPushButton* actionButton() const { return m_action; }
  // Keeps the bar at the bottom centre of its parent.
  void place();

 private:
  QLabel* m_label;
  QPushButton* m_action;
  std::function<void()> m_run;
  QTimer* m_timer;
};

}  // namespace velmora
