#pragma once

#include "ui/screens/graphs/graph_geometry.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <optional>

class QChart;
class QChartView;
class QStackedWidget;
class QValueAxis;

namespace velmora {

class DataLogger;
class GraphLines;
class GraphOverlay;

// The graphs screen's chart: one line per watched tag over the seconds since the recording's first
// sample, a clock on the time axis, the zoom window, the cursor lines and a tooltip with the values
// under the pointer. Without anything to draw it says why instead.
//
// The chart and its axes are made once and kept; the lines are drawn onto its plot area by an item
// of its own. A line gets only the samples inside the time window, thinned to the lowest and the
// highest per column of two pixels, so its cost follows the chart's width and not the length of
// the recording; it breaks where samples are missing.
class GraphChart : public QWidget {
  Q_OBJECT
 public:
  enum class Page { noWatches, notStarted, waiting, chart };
  // One drawn line: seconds since the earliest sample and values; a NaN value breaks it.
  struct Line {
    QColor colour;
    QList<QPointF> points;
  };

  explicit GraphChart(QWidget* parent = nullptr);

  // extent: GraphExtent::of(logger), which the caller needs too.
  void refresh(const DataLogger& logger, const GraphExtent& extent, int zoomSeconds,
               const GraphCursors& cursors);

  Page page() const;
  QChart* chart() const { return m_chart; }
  QChartView* chartView() const { return m_view; }
  // The drawn lines, in watch order (watches without samples have none).
  QList<Line> lines() const;
  ChartWindow window() const { return m_window; }
  QStringList timeLabels() const;
  // The tooltip's text for a point of the chart view, or empty when no line is near.
  QString tooltipAt(const QPoint& viewPos) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPage(Page page);

  QStackedWidget* m_stack;
  QChartView* m_view;
  QChart* m_chart;
  QValueAxis* m_axisX;
  QValueAxis* m_axisY;
  GraphLines* m_lines;
  GraphOverlay* m_overlay;
  ChartWindow m_window;
  std::optional<MicroDateTime> m_earliest;
};

}  // namespace velmora
