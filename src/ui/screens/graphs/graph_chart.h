#pragma once

#include "ui/screens/graphs/graph_geometry.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QChart;
class QChartView;
class QLineSeries;
class QStackedWidget;
class QValueAxis;

namespace velmora {

class DataLogger;
class GraphOverlay;

// The graphs screen's chart: one line per watched tag over the seconds since the recording's first
// sample, a clock on the time axis, the zoom window, the cursor lines and a tooltip with the values
// under the pointer. Without anything to draw it says why instead.
//
// The chart, its axes and one line per watch are made once and kept; a refresh replaces each
// line's points in one call and sets the ranges. A line gets only the samples inside the time
// window, thinned to the lowest and the highest per column of two pixels, so its cost follows the
// chart's width and not the length of the recording.
class GraphChart : public QWidget {
  Q_OBJECT
 public:
  enum class Page { noWatches, notStarted, waiting, chart };

  explicit GraphChart(QWidget* parent = nullptr);

  // extent: GraphExtent::of(logger), which the caller needs too.
  void refresh(const DataLogger& logger, const GraphExtent& extent, int zoomSeconds,
               const GraphCursors& cursors);

  Page page() const;
  QChart* chart() const { return m_chart; }
  QChartView* chartView() const { return m_view; }
  // The drawn lines, in watch order (watches without samples have none).
  QList<QLineSeries*> lines() const { return m_lines; }
  ChartWindow window() const { return m_window; }
  QStringList timeLabels() const;
  // The tooltip's text for a point of the chart view, or empty when no line is near.
  QString tooltipAt(const QPoint& viewPos) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPage(Page page);
  void syncLines(int count);

  QStackedWidget* m_stack;
  QChartView* m_view;
  QChart* m_chart;
  QValueAxis* m_axisX;
  QValueAxis* m_axisY;
  GraphOverlay* m_overlay;
  QList<QLineSeries*> m_lines;
  ChartWindow m_window;
  std::optional<MicroDateTime> m_earliest;
};

}  // namespace velmora
