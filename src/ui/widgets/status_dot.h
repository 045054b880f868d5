#pragma once

#include <QColor>
#include <QWidget>

namespace velmora {

// A round dot in one colour that tells a state at a glance: the link, the recording, the control
// bit. Its size follows the text scale.
class StatusDot : public QWidget {
  Q_OBJECT
 public:
  explicit StatusDot(int size = 12, QWidget* parent = nullptr);

  QColor colour() const { return m_colour; }
  void setColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_colour = Qt::transparent;
};

}  // namespace velmora
