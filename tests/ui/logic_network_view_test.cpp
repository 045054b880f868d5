// The network drawing on its own: scrolling sideways when it is wider than its place, taps found
// through the scroll, and no reactions without callbacks.

#include "ui/symbols/logic_network_view.h"
#include "ui/theme/theme.h"

#include <gtest/gtest.h>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <memory>

using namespace velmora;

namespace {

LogicNetwork longRung() {
  LogicBranch branch;
  for (int i = 0; i < 12; ++i)
    branch.blocks.append({QStringLiteral("b_%1").arg(i), LogicBlockType::contactNO, "X", {}});
  return LogicNetwork(QStringLiteral("nw_1"), {}, QList<LogicBranch>{branch}, std::nullopt);
}

QPointF viewCellCentre(const LogicNetworkView& view, int branch, int block) {
  for (const auto& cell : view.networkLayout().cells)
    if (cell.branch == branch && cell.block == block) return cell.box.center();
  return {};
}

}  // namespace

TEST(LogicNetworkViewTest, WideNetworksScrollAndTapsFollowTheScroll) {
  LogicNetworkView view;
  QList<std::pair<int, int>> taps;
  view.setNetwork(longRung(), true, [&](int branch, int block) { taps.append({branch, block}); });
  view.resize(400, 10);
  view.show();
  ASSERT_TRUE(view.scrollBar());
  const int drawing = int(std::ceil(view.networkLayout().size.height() * theme::scale()));
  EXPECT_EQ(view.height(), drawing + view.scrollBar()->height());

  view.scrollBar()->setValue(view.scrollBar()->maximum());
  const QPoint output = view.widgetPoint(viewCellCentre(view, -1, 0));
  EXPECT_TRUE(view.rect().contains(output));
  QTest::mouseClick(&view, Qt::LeftButton, {}, output);
  const QPoint last = view.widgetPoint(viewCellCentre(view, 0, 11));
  QTest::mouseClick(&view, Qt::LeftButton, {}, last);
  EXPECT_EQ(taps, (QList<std::pair<int, int>>{{-1, 0}, {0, 11}}));

  view.resize(2000, 10);
  EXPECT_FALSE(view.scrollBar());
  EXPECT_EQ(view.height(), drawing);
}

TEST(LogicNetworkViewTest, ACellShowsTagSymbolAndOnlyAParameterItHas) {
  struct Case {
    LogicBlock block;
    QStringList lines;
  };
  const QList<Case> cases = {
      {{"b_1", LogicBlockType::ton, "T1", "T#5s"}, {"T1", "TON", "T#5s"}},
      {{"b_2", LogicBlockType::contactNO, "", ""}, {"???", "-| |-"}},
      {{"b_3", LogicBlockType::coil, "Motor", ""}, {"Motor", "-( )-"}},
      {{"b_4", LogicBlockType::ctu, "", "10"}, {"???", "CTU", "10"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LogicNetworkView::cellLines(c.block), c.lines) << c.block.id.toStdString();
}

TEST(LogicNetworkViewTest, WithoutCallbacksNothingReacts) {
  // The same cell with and without callbacks: only a view that has them shows a hand over the
  // cell, reports the tap and takes the dragged block.
  for (const bool withCallbacks : {true, false}) {
    SCOPED_TRACE(withCallbacks ? "with callbacks" : "without callbacks");
    LogicNetworkView view;
    int taps = 0;
    if (withCallbacks)
      view.setNetwork(
          longRung(), false, [&](int, int) { ++taps; }, [](int, LogicBlockType) {});
    else
      view.setNetwork(longRung(), false);
    view.resize(3000, 10);
    view.show();
    const QPoint cell = view.widgetPoint(viewCellCentre(view, 0, 0));

    QMouseEvent move(QEvent::MouseMove, cell, view.mapToGlobal(cell), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.cursor().shape(), withCallbacks ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTest::mouseClick(&view, Qt::LeftButton, {}, cell);
    EXPECT_EQ(taps, withCallbacks ? 1 : 0);

    EXPECT_EQ(view.acceptDrops(), withCallbacks);
    std::unique_ptr<QMimeData> mime(logicBlockMime(LogicBlockType::contactNC));
    QDragEnterEvent enter(cell, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &enter);
    EXPECT_EQ(enter.isAccepted(), withCallbacks);
    EXPECT_EQ(view.hoveredZone().has_value(), withCallbacks);
  }
}

TEST(LogicNetworkViewTest, LongTagsWidenTheCellsUpToAMaximumAndACutTagShowsWholeOnHover) {
  const auto rung = [](const QString& tag, const QString& param = {}) {
    LogicBranch branch;
    branch.blocks.append({QStringLiteral("b_1"), LogicBlockType::ton, tag, param});
    branch.blocks.append({QStringLiteral("b_2"), LogicBlockType::contactNO, QStringLiteral("Start"), {}});
    return LogicNetwork(QStringLiteral("nw_1"), {}, QList<LogicBranch>{branch}, std::nullopt);
  };
  const QString longTag = QStringLiteral("Lueftung.Freigabe_ZUL");
  const QString hugeTag = QStringLiteral("Program:Lueftung.") + QString(60, QLatin1Char('X'));
  // Short tags keep the default; a long one widens every cell of the page; a huge one stops at
  // the maximum.
  EXPECT_EQ(LogicNetworkView::cellWidthFor({rung(QStringLiteral("T1"))}), logic::kCellWidth);
  const double wide = LogicNetworkView::cellWidthFor({rung(QStringLiteral("T1")), rung(longTag)});
  EXPECT_GT(wide, logic::kCellWidth);
  EXPECT_LT(wide, LogicNetworkView::kMaxCellWidth);
  EXPECT_EQ(LogicNetworkView::cellWidthFor({rung(hugeTag)}), LogicNetworkView::kMaxCellWidth);

  LogicNetworkView view;
  view.resize(2000, 10);
  view.show();
  const auto tipOfFirstCell = [&] { return view.toolTipAt(view.widgetPoint(viewCellCentre(view, 0, 0))); };
  // At the default width the long tag is cut and whole on hover; a short one has no tip.
  view.setNetwork(rung(longTag, QStringLiteral("T#5s")), true);
  EXPECT_EQ(tipOfFirstCell(), longTag + QStringLiteral("\nT#5s"));
  EXPECT_EQ(view.toolTipAt(view.widgetPoint(viewCellCentre(view, 0, 1))), QString());
  // At the width made for it, it fits: no tip, and every cell has that width.
  view.setNetwork(rung(longTag, QStringLiteral("T#5s")), true, {}, {}, wide);
  EXPECT_EQ(tipOfFirstCell(), QString());
  for (const auto& cell : view.networkLayout().cells) EXPECT_EQ(cell.box.width(), wide);
  view.setNetwork(rung(hugeTag), true, {}, {}, LogicNetworkView::cellWidthFor({rung(hugeTag)}));
  EXPECT_EQ(tipOfFirstCell(), hugeTag);
}
