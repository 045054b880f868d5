#pragma once

#include <QColor>
#include <QWidget>

namespace velmora {

// One bit of the controller's status word: a small circle, filled when set and outlined when
// clear, followed by its text in the same colour.
class StatusChip : public QWidget {
 public:
  explicit StatusChip(QWidget* parent = nullptr);

  void setText(const QString& text);
  void setState(bool set, const QColor& colour);
  QString text() const { return m_text; }
  bool isSet() const { return m_set; }
  QColor colour() const { return m_colour; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override;

 private:
  QString m_text;
  bool m_set = false;
  QColor m_colour;
};

}  // namespace velmora
