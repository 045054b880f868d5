#pragma once

#include "core/plans/mark_rules.h"
#include "core/plans/plan_service.h"
#include "ui/pdf/mark_painter.h"
#include "ui/pdf/pdf_view.h"

#include <QColor>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

namespace velmora {

// The marks of the current document over its pages, and the tools that draw, paste, select, move
// and resize them. With the tool "none" it only draws and leaves the pointer to the view and the
// other layers; with any other tool it takes every press on a page.
class MarkOverlay : public QObject, public PdfOverlay {
  Q_OBJECT
 public:
  enum class Tool { none, line, rect, text, symbol, clone, move, stamp };
  static constexpr qint64 kDefaultColour = 0xFFFF1744;

  MarkOverlay(PdfView* view, PlanService* store);

  Tool tool() const { return m_tool; }
  // Any tool but "move" ends the selection.
  void setTool(Tool tool);
  qint64 colour() const { return m_colour; }
  void setColour(qint64 argb);

  struct Selection {
    int page;
    quint64 id;
  };
  std::optional<Selection> selection() const { return m_selection; }
  // Selects a mark as a tap with the tool "move" does.
  void select(int page, quint64 id);
  void clearSelection();
  // Removes the selected mark from the store.
  void deleteSelected();

  // The last copied region: pasted by the tool "stamp".
  struct Stamp {
    QString image;  // Base64 PNG
    QSizeF size;    // page fractions
  };
  void setStamp(const Stamp& stamp);
  std::optional<Stamp> stamp() const { return m_stamp; }

  // Forgets the decoded images (another document).
  void reset();

  void paint(QPainter& painter, int page, const QRectF& pageRect, const QSizeF& pageSize) override;
  bool mousePress(int page, const QPointF& point, QMouseEvent* event) override;
  void mouseMove(int page, const QPointF& point, QMouseEvent* event) override;
  void mouseRelease(int page, const QPointF& point, QMouseEvent* event) override;
  std::optional<Qt::CursorShape> hover(int page, const QPointF& point) override;

 Q_SIGNALS:
  void toolChanged();
  void selectionChanged();
  // A tap with the tool "text" or "symbol": the screen asks what to put there.
  void textRequested(int page, const QPointF& at);
  void symbolRequested(int page, const QPointF& at);
  // A region drawn with the tool "clone" (page fractions), to be copied.
  void regionChosen(int page, const QRectF& region);

 private:
  QPointF fraction(int page, const QPointF& point) const;
  QSizeF pixels(int page) const;
  void tap(int page, const QPointF& at);
  void startDrag(int page, const QPointF& at);
  void decodeImages(const QList<PlanMark>& marks);
  QList<PlanAnnotation> annotationsOn(int page) const;
  // Selects the topmost mark under the point, or none.
  void selectAt(int page, const QPointF& at);
  std::optional<PlanMark> selectedMark() const;

  PdfView* m_view;
  PlanService* m_store;
  Tool m_tool = Tool::none;
  qint64 m_colour = kDefaultColour;
  std::optional<Selection> m_selection;
  std::optional<Stamp> m_stamp;
  MarkImages m_images;
  QSet<QByteArray> m_decoding;
  int m_generation = 0;

  // The pointer's gesture on a page: pressed, then a drag once it moved far enough.
  struct Gesture {
    int page;
    QPointF pressedAt;  // page fractions
    QPoint pressedOnScreen;
    QPointF last;  // page fractions
    bool dragging = false;
    std::optional<plans::Grip> grip;  // resizing the selection with this grip
    bool moving = false;              // moving or resizing the selection
  };
  std::optional<Gesture> m_gesture;
};

}  // namespace velmora
