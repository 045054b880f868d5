#pragma once

#include "core/model/documents.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>

class QMimeData;
class QHBoxLayout;

namespace velmora {

// One chip of a palette, named by its label. A tap emits tapped(); moved further than the drag distance while
// pressed, it is dragged with its drag data, optionally shown faded in the palette meanwhile.
class PaletteChip : public QWidget {
  Q_OBJECT
 public:
  PaletteChip(std::function<QMimeData*()> dragData, double opacityWhileDragged, QWidget* parent = nullptr);

 Q_SIGNALS:
  void tapped();

 protected:
  void paintEvent(QPaintEvent*) override;
  virtual void paintChip(QPainter& p) const = 0;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<QMimeData*()> m_dragData;
  double m_draggedOpacity;
  bool m_dragging = false;
  std::optional<QPoint> m_pressedAt;
};

// A horizontal strip of chips that scrolls sideways.
class PaletteStrip : public QScrollArea {
  Q_OBJECT
 public:
  PaletteStrip(int height, QWidget* parent = nullptr);
  QList<PaletteChip*> chips() const { return m_chips; }

 protected:
  void setChips(const QList<PaletteChip*>& chips);

 private:
  QHBoxLayout* m_row;
  QList<PaletteChip*> m_chips;
};

// Every block type as a chip with its symbol and label: tap to add it to the first network, or drag
// it onto a network.
class BlockPalette : public PaletteStrip {
  Q_OBJECT
 public:
  explicit BlockPalette(QWidget* parent = nullptr);

 Q_SIGNALS:
  void tapped(LogicBlockType type);
};

// The snippets of a style as chips: tap to insert one, or drag it onto the editor.
class SnippetPalette : public PaletteStrip {
  Q_OBJECT
 public:
  explicit SnippetPalette(QWidget* parent = nullptr);
  void showSnippetsOf(LogicStyle style);

 Q_SIGNALS:
  void tapped(const QString& snippet);

 private:
  std::optional<LogicStyle> m_style;
};

}  // namespace velmora
