#pragma once

#include <QTimer>
#include <QWidget>

namespace velmora {

// An indeterminate progress ring: an arc that turns while the widget is visible.
class ProgressRing : public QWidget {
 public:
  explicit ProgressRing(double logicalSize = 28, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  double m_logicalSize;
  int m_angle = 0;
  QTimer m_turn;
};

}  // namespace velmora
