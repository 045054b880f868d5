#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace velmora {

// The body of the form-like screens: one column of cards, centred, at most `width` (scaled with
// the text size) wide, scrolling when it is taller than the screen. Widgets go into column().
class CentredColumn : public QScrollArea {
  Q_OBJECT
 public:
  CentredColumn(double width, int spacing, QWidget* parent = nullptr);

  QVBoxLayout* column() const { return m_layout; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  double m_width;
  QWidget* m_column;
  QVBoxLayout* m_layout;
};

}  // namespace velmora
