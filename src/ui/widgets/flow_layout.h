#pragma once

#include <QLayout>
#include <QList>

namespace velmora {

// Lays its widgets out left to right and starts a new line where the width ends, like words.
class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in the rectangle (or only measures) and gives the height they need.
  int arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> m_items;
  int m_gap;
};

}  // namespace velmora
