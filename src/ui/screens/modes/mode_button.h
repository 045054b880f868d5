#pragma once

#include <QColor>
#include <QPushButton>

namespace velmora {

// A mode's button on a selector card, painted in its palette colour: full and framed in white while
// its mode is the active one, otherwise at 75 % (55 % while disabled); white text, dimmed while
// disabled. A change of state only repaints it, so a poll that moves the active mode stays cheap.
class ModeButton : public QPushButton {
  Q_OBJECT
 public:
  ModeButton(const QString& text, const QColor& colour, QWidget* parent = nullptr);

  bool isActive() const { return m_active; }
  void setActive(bool active);
  // The colour it is filled with now.
  QColor fill() const;

  // 46 logical pixels high, whatever the style sheet says of buttons.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor m_colour;
  bool m_active = false;
};

}  // namespace velmora
