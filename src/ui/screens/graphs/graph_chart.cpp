/*
 * Draws the recorded samples as one Qt Charts line per watched tag and picks which of four stacked
 * pages is visible. refresh() drives it: it takes the samples from the logger, computes the window
 * with chartWindow(), keeps one line series per tag that has samples, thins each with
 * windowPoints() and passes the window, the start time and the cursors to the overlay. m_window
 * and m_earliest stay from that call, and tooltipAt() uses them to turn a mouse position back into
 * seconds. The overlay computes its pixel positions while painting, so clock labels and cursor
 * lines follow a resize without another refresh().
 */
#include "ui/screens/graphs/graph_chart.h"

#include "core/graphs/data_logger.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace velmora {

namespace {

const QColor kYCursor = theme::kAmberAccent;
const QColor kTCursor = theme::kLightBlueAccent;
const QColor kBorder = theme::kInactive;
const QColor kGrid = theme::kChartGrid;
const QColor kAxisText = theme::kTextDim;
// A line is thinned to its lowest and highest sample per column of this many pixels: for a line
// two pixels wide that keeps its look and halves the work of drawing it.
constexpr int kColumnPixels = 2;
// A window holding no more samples than columns times this number is drawn sample by sample,
// without thinning.
constexpr int kPointsPerColumn = 2;

// The first index whose sample lies at or after x (`after`: strictly after x).
qsizetype firstIndex(const SampleRing& samples, const MicroDateTime& earliest, double x, bool after) {
  // Binary search, so the samples must be in time order. With samples at 0, 1, 2 and 3 s and x = 2
  // it gives index 2, or 3 with `after`; when no sample qualifies it gives size().
  qsizetype lo = 0, hi = samples.size();
  while (lo < hi) {
    const qsizetype mid = (lo + hi) / 2;
    const double midX = secondsSince(earliest, samples.at(mid).time);
    if (after ? midX <= x : midX < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The samples inside the window plus one on each side (so the line runs to the edges), thinned
// to the lowest and highest per column when there are more than the columns can show.
QList<QPointF> windowPoints(const SampleRing& samples, const MicroDateTime& earliest,
                            const ChartWindow& window, int columns) {
  // With one sample per second from 0 to 10 and a window of 4 to 8, begin is 3 and end is 10. As
  // end is exclusive, samples 3 to 9 are drawn, and the clamps cover a window that reaches past
  // the recording.
  const qsizetype begin = std::max<qsizetype>(0, firstIndex(samples, earliest, window.minX, false) - 1);
  const qsizetype end = std::min(samples.size(), firstIndex(samples, earliest, window.maxX, true) + 1);
  QList<QPointF> points;
  const auto point = [&](qsizetype i) {
    return QPointF(secondsSince(earliest, samples.at(i).time), samples.at(i).value);
  };
  if (end - begin <= qsizetype(columns) * kPointsPerColumn) {
    points.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) points.append(point(i));
    return points;
  }
  // The extra room is for the neighbours outside the window, which fall into columns before the
  // first or past the last one.
  points.reserve(qsizetype(columns) * kPointsPerColumn + 4);
  const double columnWidth = (window.maxX - window.minX) / columns;
  // The smallest qint64 means that no column is open yet, so the first flush() adds nothing.
  qint64 column = std::numeric_limits<qint64>::min();
  QPointF low, high;
  const auto flush = [&] {
    if (column == std::numeric_limits<qint64>::min()) return;
    // The earlier of the two goes first, which keeps x ascending along the line; tooltipAt()
    // searches the points by x and depends on that. A column with a single sample gives one point.
    const bool lowFirst = low.x() <= high.x();
    points.append(lowFirst ? low : high);
    if (low != high) points.append(lowFirst ? high : low);
  };
  for (qsizetype i = begin; i < end; ++i) {
    const QPointF p = point(i);
    // With minX 10 and columns 0.5 s wide, 11.2 falls into column 2. The neighbour at 9.8 gives
    // -0.4 and floor puts it into column -1, where plain truncation would mix it into column 0.
    const auto c = qint64(std::floor((p.x() - window.minX) / columnWidth));
    if (c != column) {
      // Samples come in time order, so a new column number means the previous column is complete.
      // The new column's first sample is both its lowest and its highest until another one
      // replaces it.
      flush();
      column = c;
      low = high = p;
    } else if (p.y() < low.y()) {
      low = p;
    } else if (p.y() > high.y()) {
      high = p;
    }
  }
  // The loop flushes a column only when the next one starts, so the last column is still pending
  // here.
  flush();
  return points;
}

// The label has no parent yet; the stack it is added to becomes its owner.
QLabel* placeholderLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  theme::setTone(label, QStringLiteral("dim"));
  return label;
}

}  // namespace

// Draws what the chart cannot: the clock labels under the plot and the cursor lines with their
// names. It lies over the whole chart and maps values to the plot area itself.
class GraphOverlay : public QGraphicsItem {
 public:
  // As a child item it is owned by the chart and shares its coordinates, so plotArea() can be used
  // without mapping. The high Z value keeps it in front of the lines, and accepting no buttons
  // lets clicks through to what lies below.
  explicit GraphOverlay(QChart* chart) : QGraphicsItem(chart), m_chart(chart) {
    setZValue(100);
    setAcceptedMouseButtons(Qt::NoButton);
  }

  void set(const ChartWindow& window, const MicroDateTime& earliest, const GraphCursors& cursors) {
    m_window = window;
    m_earliest = earliest;
    m_cursors = cursors;
    fit();
  }
  // Follows the chart's size.
  void fit() {
    // The scene has to hear of the change while boundingRect() still returns the old rectangle, so
    // this comes before m_rect is assigned.
    prepareGeometryChange();
    m_rect = m_chart->rect();
    update();
  }
  QStringList labels() const {
    QStringList labels;
    // labelStep is a fifth of the window, so k from 1 to 4 labels the inner divisions and leaves
    // both edges free: a window of 0 to 100 s gets clocks at 20, 40, 60 and 80 s.
    for (int k = 1; k < 5; ++k) labels.append(clockText(m_earliest, labelX(k)));
    return labels;
  }

  QRectF boundingRect() const override { return m_rect; }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    const QRectF plot = m_chart->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(theme::font(9));
    painter->setPen(kAxisText);
    const int textHeight = painter->fontMetrics().height();
    for (int k = 1; k < 5; ++k) {
      const double x = toPixelX(plot, labelX(k));
      // The box is centred on the grid line and lies below the plot, in the bottom margin the
      // constructor reserves.
      const QRectF box(x - 50, plot.bottom() + theme::px(6), 100, textHeight);
      painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop, clockText(m_earliest, labelX(k)));
    }

    // Set only after the clock labels, which lie below this rectangle and would be cut off. The
    // strip of one text height above the plot leaves room for the name of a Y cursor at the very
    // top.
    painter->setClipRect(plot.adjusted(0, -textHeight - 4, 0, 0));
    painter->setFont(theme::font(10, QFont::Bold));
    const auto pen = [](const QColor& colour) {
      QPen pen(colour, 1, Qt::CustomDashLine);
      // Dash lengths count in pen widths; at width 1 that is 6 pixels drawn and 4 left out.
      pen.setDashPattern({6, 4});
      return pen;
    };
    const std::pair<const char*, std::optional<double>> ys[] = {{"Y1", m_cursors.y1}, {"Y2", m_cursors.y2}};
    for (const auto& [name, value] : ys) {
      // A cursor outside the window is left out instead of being drawn at the edge, where it would
      // show a wrong value.
      if (!value || *value < m_window.minY || *value > m_window.maxY) continue;
      // Pixels grow downwards and values upwards, hence the subtraction from the bottom. For a
      // range of 0 to 10, a plot 200 high and its bottom at 220, the value 2.5 lies at 220 - 50 =
      // 170.
      const double y =
          plot.bottom() - (*value - m_window.minY) / (m_window.maxY - m_window.minY) * plot.height();
      painter->setPen(pen(kYCursor));
      painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
      painter->setPen(kYCursor);
      painter->drawText(QRectF(plot.left(), y - textHeight - 2, plot.width() - 4, textHeight),
                        Qt::AlignRight | Qt::AlignBottom, QString::fromLatin1(name));
    }
    const std::pair<const char*, std::optional<double>> ts[] = {{"T1", m_cursors.t1}, {"T2", m_cursors.t2}};
    for (const auto& [name, value] : ts) {
      if (!value || *value < m_window.minX || *value > m_window.maxX) continue;
      const double x = toPixelX(plot, *value);
      painter->setPen(pen(kTCursor));
      painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
      painter->setPen(kTCursor);
      painter->drawText(QRectF(x + 4, plot.top() + 2, 60, textHeight), Qt::AlignLeft | Qt::AlignTop,
                        QString::fromLatin1(name));
    }
  }

 private:
  double labelX(int k) const { return m_window.minX + k * m_window.labelStep; }
  // For a window of 30 to 90 s and a plot starting at 50 and 600 wide, 45 s lies at 50 + 15 / 60 *
  // 600 = 200. chartWindow() keeps maxX above minX, so the divisor is not zero.
  double toPixelX(const QRectF& plot, double x) const {
    return plot.left() + (x - m_window.minX) / (m_window.maxX - m_window.minX) * plot.width();
  }

  QChart* m_chart;
  QRectF m_rect;
  ChartWindow m_window;
  MicroDateTime m_earliest;
  GraphCursors m_cursors;
};

// The widgets are created without a parent and get their owner when they are added to a layout,
// the stack or the view.
GraphChart::GraphChart(QWidget* parent)
    : QWidget(parent),
      m_stack(new QStackedWidget),
      m_view(new QChartView),
      m_chart(new QChart),
      m_axisX(new QValueAxis),
      m_axisY(new QValueAxis) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_stack);

  // The stack's pages are added in the order of the Page values, because page() and showPage()
  // convert between index and enum by a plain cast. A new page needs the same position in both.
  auto* empty = new QWidget;
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->addStretch();
  auto* icon = new IconLabel(QStringLiteral("show_chart"), theme::kTextFaint, 48);
  emptyColumn->addWidget(icon, 0, Qt::AlignHCenter);
  emptyColumn->addWidget(placeholderLabel(QStringLiteral("Noch keine Variablen.")));
  auto* hint = new QLabel(QStringLiteral("Mit „+ Variable\" Tags zum Verfolgen hinzufügen."));
  hint->setAlignment(Qt::AlignCenter);
  hint->setStyleSheet(QStringLiteral("color: %1;").arg(theme::kTextHint.name(QColor::HexArgb)));
  theme::setTextSize(hint, 12);
  emptyColumn->addWidget(hint);
  emptyColumn->addStretch();
  m_stack->addWidget(empty);
  m_stack->addWidget(placeholderLabel(QStringLiteral("Aufzeichnung starten (▶) …")));
  m_stack->addWidget(placeholderLabel(QStringLiteral("Warte auf erste Messwerte …")));

  m_chart->legend()->hide();
  m_chart->setBackgroundVisible(false);
  m_chart->setBackgroundRoundness(0);
  // The bottom margin is the largest because the overlay writes the clock labels there; the axis
  // itself reserves no space for them with its labels hidden.
  m_chart->setMargins(QMargins(theme::px(4), theme::px(8), theme::px(12), theme::px(24)));
  m_chart->setPlotAreaBackgroundVisible(true);
  m_chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
  m_chart->setPlotAreaBackgroundPen(QPen(kBorder, 1));
  for (QValueAxis* axis : {m_axisX, m_axisY}) {
    axis->setLineVisible(false);
    axis->setGridLinePen(QPen(kGrid, 1));
    axis->setMinorGridLineVisible(false);
    axis->setLabelsBrush(kAxisText);
    axis->setLabelsFont(theme::font(10));
  }
  // The time axis is labelled with clock times by the overlay.
  m_axisX->setLabelsVisible(false);
  // Dynamic ticks follow an anchor and an interval, which refresh() sets so that the vertical grid
  // lines meet the overlay's labels.
  m_axisX->setTickType(QValueAxis::TicksDynamic);
  // The chart takes ownership of the axes. They have to be in the chart before syncLines() can
  // attach a series to them.
  m_chart->addAxis(m_axisX, Qt::AlignBottom);
  m_chart->addAxis(m_axisY, Qt::AlignLeft);
  m_overlay = new GraphOverlay(m_chart);
  // The plot area can also change while the widget keeps its size, for instance when the value
  // labels get wider.
  connect(m_chart, &QChart::plotAreaChanged, this, [this] { m_overlay->fit(); });

  m_view->setChart(m_chart);
  m_view->setRenderHint(QPainter::Antialiasing);
  m_view->setFrameShape(QFrame::NoFrame);
  m_view->setStyleSheet(QStringLiteral("background: transparent;"));
  // Tracking delivers moves without a pressed button. Mouse events of a graphics view arrive at
  // its viewport, so the filter sits there and not on the view.
  m_view->viewport()->setMouseTracking(true);
  m_view->viewport()->installEventFilter(this);
  m_stack->addWidget(m_view);
}

GraphChart::Page GraphChart::page() const {
  return Page(m_stack->currentIndex());
}

void GraphChart::showPage(Page page) {
  m_stack->setCurrentIndex(int(page));
}

// The overlay keeps its last window while another page is visible, so its labels count only on the
// chart page.
QStringList GraphChart::timeLabels() const {
  return page() == Page::chart ? m_overlay->labels() : QStringList();
}

void GraphChart::refresh(const DataLogger& logger, const GraphExtent& extent, int zoomSeconds,
                         const GraphCursors& cursors) {
  const QList<WatchSeries> watches = logger.watches();
  m_earliest = logger.earliest();
  // Tags without samples are left out, so m_lines runs parallel to this list and not to watches.
  QList<std::pair<QColor, SampleRing>> drawn;
  for (const WatchSeries& watch : watches)
    if (SampleRing samples = logger.samplesFor(watch.tag); !samples.isEmpty())
      drawn.append({QColor::fromRgba(QRgb(quint32(watch.color))), std::move(samples)});
  // The page names the first thing that is lacking: a watch, then a start time, then a sample of
  // any watched tag. Old lines are dropped so that none remain from an earlier recording.
  if (watches.isEmpty() || !m_earliest || drawn.isEmpty()) {
    syncLines(0);
    showPage(watches.isEmpty() ? Page::noWatches : !m_earliest ? Page::notStarted : Page::waiting);
    return;
  }

  m_window = chartWindow(extent, zoomSeconds);
  syncLines(int(drawn.size()));
  // Every range change lays out each line again (its hover shape is a stroke of the whole line).
  // Emptied first, the lines take the new ranges for nothing and are laid out once, below.
  if (m_axisX->min() != m_window.minX || m_axisX->max() != m_window.maxX || m_axisY->min() != m_window.minY ||
      m_axisY->max() != m_window.maxY) {
    for (QLineSeries* line : std::as_const(m_lines)) line->clear();
    m_axisX->setRange(m_window.minX, m_window.maxX);
    m_axisY->setRange(m_window.minY, m_window.maxY);
  }
  // With this anchor and interval the grid lines fall on minX + k * labelStep, the same positions
  // labelX() gives the clock labels.
  m_axisX->setTickAnchor(m_window.minX);
  m_axisX->setTickInterval(m_window.labelStep);
  // Before the first layout the plot area has no width, so the view's width stands in. The minimum
  // of 50 keeps a very narrow chart from ending up with zero columns, by which windowPoints()
  // would divide. A plot 800 wide gives 400 columns.
  const double width = m_chart->plotArea().width() > 0 ? m_chart->plotArea().width() : m_view->width();
  const int columns = std::max(50, int(width) / kColumnPixels);
  for (qsizetype i = 0; i < drawn.size(); ++i) {
    QLineSeries* line = m_lines[i];
    // Series are reused by position, so after a watch is removed this one may stand for another
    // tag and need another colour.
    if (line->color() != drawn[i].first) line->setPen(QPen(drawn[i].first, 2));
    // replace() swaps all points in one step, so the chart updates once per line and not once per
    // point.
    line->replace(windowPoints(drawn[i].second, *m_earliest, m_window, columns));
  }
  m_overlay->set(m_window, *m_earliest, cursors);
  showPage(Page::chart);
}

// Any series can serve any tag, since refresh() assigns colour and points afterwards; it is
// therefore enough to add or take series at the end.
void GraphChart::syncLines(int count) {
  while (m_lines.size() > count) {
    QLineSeries* line = m_lines.takeLast();
    // removeSeries() hands ownership back to the caller, which makes the delete necessary.
    m_chart->removeSeries(line);
    delete line;
  }
  while (m_lines.size() < count) {
    auto* line = new QLineSeries;
    // A series must belong to the chart before axes can be attached to it.
    m_chart->addSeries(line);
    line->attachAxis(m_axisX);
    line->attachAxis(m_axisY);
    m_lines.append(line);
  }
}

QString GraphChart::tooltipAt(const QPoint& viewPos) const {
  const QRectF plot = m_chart->plotArea();
  // Goes from view pixels through the scene to the chart's own coordinates, the ones plotArea() is
  // given in.
  const QPointF at = m_chart->mapFromScene(m_view->mapToScene(viewPos));
  // An empty plot area contains no point, so this check also protects the divisions by its width
  // below.
  if (page() != Page::chart || !m_earliest || !plot.contains(at)) return {};
  const double span = m_window.maxX - m_window.minX;
  const double x = m_window.minX + (at.x() - plot.left()) / plot.width() * span;
  // The catch distance in seconds, so it covers the same width on screen at each zoom. If px(10)
  // is 10, a plot 600 wide showing 60 s reaches 1 s to either side.
  const double reach = theme::px(10) / plot.width() * span;
  QList<TouchedPoint> touched;
  for (const QLineSeries* line : m_lines) {
    const QList<QPointF> points = line->points();
    // Finds the first drawn point at or after x; the closest one is either that point or the one
    // before it. Only drawn points are searched, so a thinned column offers just its lowest and
    // highest sample.
    const auto next = std::lower_bound(points.begin(), points.end(), x,
                                       [](const QPointF& p, double value) { return p.x() < value; });
    const QPointF* nearest = nullptr;
    if (next != points.end()) nearest = &*next;
    // On a tie the later point stays. For x = 4.6 between points at 4 and 5, the distances are 0.6
    // and 0.4, so 5 is kept.
    if (next != points.begin() && (!nearest || x - std::prev(next)->x() < nearest->x() - x))
      nearest = &*std::prev(next);
    if (nearest && std::abs(nearest->x() - x) <= reach)
      touched.append({nearest->x(), nearest->y(), line->color()});
  }
  return touched.isEmpty() ? QString() : tooltipText(touched, *m_earliest);
}

bool GraphChart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      // The position is relative to the viewport, which is what mapToScene() in tooltipAt()
      // expects.
      const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
      const QString text = tooltipAt(pos);
      if (text.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(m_view->viewport()->mapToGlobal(pos), text, m_view->viewport());
    } else if (event->type() == QEvent::Leave) {
      // Once the pointer has left, no further move arrives that could hide the tooltip.
      QToolTip::hideText();
    }
  }
  // The event is only observed here; passing it on leaves the view's own handling in place.
  return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
