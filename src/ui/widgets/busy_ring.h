#pragma once

#include <QWidget>

class QVariantAnimation;

namespace velmora {

// A small spinning progress ring for work of unknown length. Spins only while visible.
class BusyRing : public QWidget {
  Q_OBJECT
 public:
  explicit BusyRing(double logicalSize = 16, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  double m_logicalSize;
  QVariantAnimation* m_spin;
  int m_angle = 0;
};

}  // namespace velmora
