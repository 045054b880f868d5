#pragma once

#include "ui/pdf/pdf_content.h"
#include "ui/pdf/pdf_view.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>

#include <functional>
#include <optional>

namespace velmora {

// The links of the shown pages as hotspots: invisible until the pointer is over one, then shaded
// and outlined (faded in over 120 ms). A click follows the link through the callback. Each page's
// links are read once, when the page is first painted; a failed read is tried again at the next
// paint.
class LinkOverlay : public QObject, public PdfOverlay {
  Q_OBJECT
 public:
  using Follow = std::function<void(const PdfLinkTarget& link)>;
  LinkOverlay(PdfView* view, Follow follow);

  // Forgets the links of the previous document.
  void reset();
  // Off while a marking tool is in use: the hotspots neither show nor take the pointer.
  void setActive(bool active);
  // The page's links as read; none until read.
  QList<PdfLinkTarget> linksOf(int page) const { return m_links.value(page); }
  bool isLoading(int page) const { return m_loading.contains(page); }

  void paint(QPainter& painter, int page, const QRectF& pageRect, const QSizeF& pageSize) override;
  bool mousePress(int page, const QPointF& point, QMouseEvent* event) override;
  void mouseRelease(int page, const QPointF& point, QMouseEvent* event) override;
  std::optional<Qt::CursorShape> hover(int page, const QPointF& point) override;
  void leave() override;

 private:
  struct Hit {
    int page;
    int link;
    bool operator==(const Hit&) const = default;
  };
  std::optional<Hit> hitAt(int page, const QPointF& point) const;
  void setHovered(std::optional<Hit> hit);

  PdfView* m_view;
  Follow m_follow;
  QHash<int, QList<PdfLinkTarget>> m_links;
  QSet<int> m_loading;
  int m_generation = 0;
  std::optional<Hit> m_hovered;  // the hotspot shaded
  std::optional<Hit> m_target;   // the hotspot under the pointer
  std::optional<Hit> m_pressed;
  QVariantAnimation m_fade;
  double m_level = 0;  // of the hovered hotspot's shading, 0 … 1
  bool m_active = true;
};

// A right click (or a long press of the left button) on a page asks for the text there.
class LookupOverlay : public QObject, public PdfOverlay {
  Q_OBJECT
 public:
  using Lookup = std::function<void(int page, const QPointF& point)>;
  static constexpr int kLongPressMs = 600;
  LookupOverlay(PdfView* view, Lookup lookup);
  // Off while a marking tool is in use.
  void setActive(bool active) { m_active = active; }

  void paint(QPainter&, int, const QRectF&, const QSizeF&) override {}
  bool mousePress(int page, const QPointF& point, QMouseEvent* event) override;

 private:
  PdfView* m_view;
  Lookup m_lookup;
  QTimer m_longPress;
  QPoint m_pressedAt;  // global
  int m_page = 0;
  QPointF m_point;
  bool m_active = true;
};

// The red box over a found text or a followed link's destination, for as long as its timer runs.
class HighlightOverlay : public QObject, public PdfOverlay {
  Q_OBJECT
 public:
  explicit HighlightOverlay(PdfView* view);

  // The area in page points; a new highlight replaces the one shown and its timer.
  void show(int page, const QRectF& area, int durationMs);
  void clear();
  std::optional<std::pair<int, QRectF>> shown() const { return m_shown; }
  int remainingMs() const { return m_timer.isActive() ? m_timer.remainingTime() : 0; }

  void paint(QPainter& painter, int page, const QRectF& pageRect, const QSizeF& pageSize) override;

 private:
  PdfView* m_view;
  std::optional<std::pair<int, QRectF>> m_shown;
  QTimer m_timer;
};

}  // namespace velmora
