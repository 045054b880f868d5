#pragma once

#include <QFrame>

namespace velmora {

// A row or card that acts like a button: a click, Enter or Space emits clicked(). It highlights
// under the mouse; make it a card with setProperty("card", true).
class TapRow : public QFrame {
  Q_OBJECT
 public:
  explicit TapRow(QWidget* parent = nullptr);

 Q_SIGNALS:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmora
