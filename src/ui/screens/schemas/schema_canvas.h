#pragma once

#include "core/model/documents.h"
#include "core/schemas/schema_rules.h"

#include <QList>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <optional>

namespace velmora {

// The drawing area of the schema editor: a dark grid with one tile per component (its kind's
// icon, its label, a border coloured by its bindings), later components on top. A tap on a tile
// asks for its dialog; when editable, a drag moves the tile and drops it onto the grid. A move
// repaints only the tile's old and new place.
class SchemaCanvas : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kGridStep = 24;

  explicit SchemaCanvas(QWidget* parent = nullptr);

  const QList<SchemaComponent>& components() const { return m_components; }
  void setComponents(const QList<SchemaComponent>& components);
  void setEditable(bool editable);

  // Where the component's tile stands now.
  QRectF tileRect(int index) const;
  // The topmost tile under the point, or -1.
  int tileAt(const QPointF& point) const;

 Q_SIGNALS:
  void tapped(int index);
  // A tile moved to the fractions x and y of the canvas.
  void moved(int index, double x, double y);
  void dragFinished(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // A label broken into at most two lines that fit the tile.
  struct TileText {
    QList<QStaticText> lines;
  };

  void paintTile(QPainter& p, int index);
  const TileText& tileText(int index);
  const QPixmap& kindIcon(SchemaKind kind);
  // The tile's box with its border, the same for every tile of the border's colour.
  const QPixmap& tileFrame(schema::TileBorder border);
  void forgetTexts();
  // The pixels a tile at the rectangle covers, border and smoothing included.
  static QRect dirtyRect(const QRectF& tile);

  QList<SchemaComponent> m_components;
  QList<std::optional<TileText>> m_texts;  // made when first painted
  QList<QPixmap> m_icons;                  // per kind, made when first painted
  QList<QPixmap> m_frames;                 // per border, made when first painted
  bool m_editable = false;
  int m_pressed = -1;
  bool m_dragging = false;
  QPointF m_pressPos;
  QPointF m_lastPos;
};

}  // namespace velmora
