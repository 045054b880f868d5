#pragma once

#include "core/hmi/hmi_tile_rules.h"

#include <QColor>
#include <QWidget>

namespace velmora {

// The slider under a slider element's symbol: a thin track in the element colour with a round
// thumb and, while dragged, a halo around it. Reports every position while dragged and the last
// one on release; a value set from outside does not move the thumb while the user holds it.
class HmiSliderRow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 26;

  explicit HmiSliderRow(QWidget* parent = nullptr);

  void setColour(const QColor& colour);
  void setRange(const hmi::SliderRange& range);
  void setValue(double value);
  double value() const { return m_value; }
  bool dragging() const { return m_dragging; }
  // The horizontal position of a value, for tests and the thumb.
  double xOf(double value) const;

 Q_SIGNALS:
  void dragged(double value);
  void released(double value);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double valueAt(double x) const;

  QColor m_colour;
  hmi::SliderRange m_range;
  double m_value = 0;
  bool m_dragging = false;
};

}  // namespace velmora
