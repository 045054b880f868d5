// Marking a plan with the mouse: the tools and their buttons, lines and rectangles drawn by
// dragging (a short drag draws nothing), a mark selected and moved against the page's edge, texts
// and symbols placed by a tap, a region copied and pasted, delete, undo and clear, and the links
// that rest while a tool is in use.

#include "core/plans/plan_service.h"
#include "support/app_fixture.h"
#include "support/pdf_builder.h"
#include "ui/pdf/pdf_view.h"
#include "ui/screens/plans/mark_overlay.h"
#include "ui/screens/plans/mark_toolbar.h"
#include "ui/screens/plans/plan_overlays.h"
#include "ui/screens/plans/plan_screen.h"
#include "ui/screens/plans/print_range_dialog.h"
#include "ui/screens/plans/symbol_chooser.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;
using Tool = MarkOverlay::Tool;

namespace {

// The folder is declared before the application and so outlives it. Marks are given in fractions
// of the page, from 0 to 1 with y growing downwards, whatever the zoom.
class PlanMarksTest : public ::testing::Test {
 protected:
  // Builds a three-page PDF, loads it and returns once its pages are known and page 1 is in view,
  // where at() places its points.
  PlanScreen* open(PlanScreen::Mode mode = PlanScreen::Mode::plan) {
    f.signIn();
    f.window()->resize(1200, 860);
    const QString path = m_dir.filePath(QStringLiteral("Verteiler.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(velmora::testing::makePdf(velmora::testing::samplePlan(3)));
    // Closed by hand so that the bytes are on disk before the screen opens the path.
    file.close();
    PlanService* store = mode == PlanScreen::Mode::plan ? f.ctx()->plans : f.ctx()->schemaDocuments;
    auto* screen = f.show(new PlanScreen(f.ctx(), store, mode));
    screen->loadPdf(path);
    EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->pageCount() == 3; }));
    screen->viewer()->goToPage(1);
    return screen;
  }

  // A point of page 1 given in page fractions, in the viewer's viewport.
  static QPoint at(PlanScreen* screen, double x, double y) {
    // Rounding to whole pixels shifts a fraction by up to half a pixel, hence the tolerances of
    // some thousandths in the tests. The result holds until the view scrolls or zooms.
    const QSizeF size = screen->viewer()->pageSize(1);
    return screen->viewer()->toViewport(1, QPointF(x * size.width(), y * size.height())).toPoint();
  }
  static void drag(PlanScreen* screen, QPoint from, QPoint to) {
    QWidget* area = screen->viewer()->viewport();
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    // The stop halfway gives the tool a move inside the drag before the last one.
    QTest::mouseMove(area, from + (to - from) / 2);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
  }
  static void tap(PlanScreen* screen, QPoint point) {
    QTest::mouseClick(screen->viewer()->viewport(), Qt::LeftButton, {}, point);
  }
  // Reads ctx()->plans, the service that open() hands to the screen in its default mode.
  QList<PlanMark> marks(int page = 1) { return f.ctx()->plans->marksOn(page); }

  QTemporaryDir m_dir;
  AppFixture f;
};

}  // namespace

TEST_F(PlanMarksTest, ToolsDrawLinesAndRectanglesByDraggingAndNotByAShortDrag) {
  PlanScreen* screen = open();
  MarkToolbar* bar = screen->markToolbar();
  EXPECT_TRUE(bar->toolButton(Tool::none)->isChecked());
  EXPECT_EQ(bar->toolButton(Tool::line)->text(), "Linie");
  bar->toolButton(Tool::line)->click();
  EXPECT_EQ(screen->marks()->tool(), Tool::line);
  EXPECT_TRUE(bar->toolButton(Tool::line)->isChecked());

  drag(screen, at(screen, 0.1, 0.1), at(screen, 0.3, 0.2));
  ASSERT_EQ(marks().size(), 1);
  const PlanAnnotation line = marks()[0].annotation;
  EXPECT_EQ(line.type, "line");
  EXPECT_NEAR(line.x1, 0.1, 0.003);
  EXPECT_NEAR(line.y2, 0.2, 0.003);
  EXPECT_EQ(line.color, MarkOverlay::kDefaultColour);
  drag(screen, at(screen, 0.5, 0.5), at(screen, 0.5, 0.503));  // shorter than 0.005 of the page
  EXPECT_EQ(marks().size(), 1);

  bar->toolButton(Tool::rect)->click();
  // Dragged from the lower right to the upper left; the direction must not matter.
  drag(screen, at(screen, 0.6, 0.6), at(screen, 0.4, 0.4));
  ASSERT_EQ(marks().size(), 2);
  EXPECT_EQ(marks()[1].annotation.type, "rect");
  EXPECT_TRUE(bar->undoButton()->isVisible());
  bar->undoButton()->click();
  EXPECT_EQ(marks().size(), 1);
  // Pressing the highlighted tool goes back to viewing.
  bar->toolButton(Tool::rect)->click();
  EXPECT_EQ(screen->marks()->tool(), Tool::none);
  EXPECT_TRUE(bar->toolButton(Tool::none)->isChecked());
}

TEST_F(PlanMarksTest, AMarkIsSelectedMovedAgainstTheEdgeDeletedAndCleared) {
  PlanScreen* screen = open();
  PlanAnnotation rect;
  rect.type = QStringLiteral("rect");
  rect.x1 = 0.7;
  rect.y1 = 0.3;
  rect.x2 = 0.9;
  rect.y2 = 0.5;
  // Added through the service, so the page has a mark at known fractions without mouse rounding.
  f.ctx()->plans->add(1, rect);
  MarkToolbar* bar = screen->markToolbar();
  bar->toolButton(Tool::move)->click();
  tap(screen, at(screen, 0.8, 0.4));
  ASSERT_TRUE(screen->marks()->selection().has_value());
  EXPECT_TRUE(bar->deleteButton()->isVisible());
  // The pull asks for 0.99 - 0.8 = 0.19 to the right, but the edge is 0.1 away. The whole mark
  // stops there, going from 0.7..0.9 to 0.8..1.0, and keeps its width, while y follows freely from
  // 0.3 to 0.35.
  drag(screen, at(screen, 0.8, 0.4), at(screen, 0.99, 0.45));  // pulled past the right edge
  const PlanAnnotation movedRect = marks()[0].annotation;
  // Tighter than the y check: the edge fixes this value, whereas y comes from whole mouse pixels.
  EXPECT_NEAR(movedRect.x2, 1.0, 1e-9);
  EXPECT_NEAR(movedRect.x2 - movedRect.x1, 0.2, 1e-9);
  EXPECT_NEAR(movedRect.y1, 0.35, 0.004);
  // Persisted when the drag ended.
  PlanService reread(f.ctx()->store, QStringLiteral("plan"), f.ctx()->plans->documentsFolder());
  reread.load();
  EXPECT_NEAR(reread.marksOn(1).first().annotation.x2, 1.0, 1e-9);

  // Another document ends the selection, and the toolbar says so.
  const QString other = m_dir.filePath("Zweiter.pdf");
  QFile file(other);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(velmora::testing::makePdf(velmora::testing::samplePlan(2)));
  file.close();
  // Read before loadPdf makes the other document current, as it is the way back.
  const QString first = f.ctx()->plans->currentDocument();
  screen->loadPdf(other);
  WAIT_EQ(screen->pageCount(), 2);
  EXPECT_FALSE(screen->marks()->selection().has_value());
  EXPECT_FALSE(bar->deleteButton()->isVisible());
  f.ctx()->plans->switchTo(first);
  WAIT_EQ(screen->pageCount(), 3);
  // The moved rectangle spans x 0.8 to 1.0 and y 0.35 to 0.55, so this point lies well inside it;
  // before the move it was on the edge.
  tap(screen, at(screen, 0.9, 0.4));
  ASSERT_TRUE(screen->marks()->selection().has_value());

  bar->deleteButton()->click();
  EXPECT_TRUE(marks().isEmpty());
  EXPECT_FALSE(screen->marks()->selection().has_value());

  // On page 2 while page 1 is shown, so clearing has to reach pages out of view.
  f.ctx()->plans->add(2, rect);
  bar->clearButton()->click();
  // The question does not block: click() returns with it open, and the test answers it through its
  // button.
  auto* question = bar->findChild<QMessageBox*>("clearMarksQuestion");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), "Alle Markierungen auf allen Seiten entfernen?");
  question->findChild<QPushButton*>("confirmClearButton")->click();
  EXPECT_TRUE(f.ctx()->plans->annotations().isEmpty());
}

TEST_F(PlanMarksTest, TextsAndSymbolsArePlacedByATap) {
  PlanScreen* screen = open();
  MarkToolbar* bar = screen->markToolbar();
  bar->toolButton(Tool::text)->click();
  tap(screen, at(screen, 0.25, 0.75));
  auto* dialog = screen->findChild<MarkTextDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Kommentar");
  dialog->field()->setPlainText("  ");  // blank: nothing
  dialog->accept();
  EXPECT_TRUE(marks().isEmpty());
  // The closed dialog lives on for a moment; without this wait the search after the next tap could
  // return the old one.
  WAIT_TRUE(!screen->findChild<MarkTextDialog*>());
  tap(screen, at(screen, 0.25, 0.75));
  dialog = screen->findChild<MarkTextDialog*>();
  dialog->field()->setPlainText("Klemme prüfen ");
  dialog->accept();
  ASSERT_EQ(marks().size(), 1);
  EXPECT_EQ(marks()[0].annotation.type, "text");
  // The trailing space stays: blank text is refused, but other text is stored untrimmed.
  EXPECT_EQ(marks()[0].annotation.text, "Klemme prüfen ");
  EXPECT_NEAR(marks()[0].annotation.x1, 0.25, 0.003);

  bar->toolButton(Tool::symbol)->click();
  tap(screen, at(screen, 0.5, 0.5));
  auto* chooser = screen->findChild<SymbolChooser*>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->windowTitle(), "Symbol wählen");
  EXPECT_EQ(chooser->names().size(), 14);  // the electrical symbols on a plan
  EXPECT_EQ(chooser->names().first(), "terminal");
  chooser->choose("motor");
  ASSERT_EQ(marks().size(), 2);
  EXPECT_EQ(marks()[1].annotation.type, "symbol");
  EXPECT_EQ(marks()[1].annotation.text, "motor");
}

TEST_F(PlanMarksTest, ARegionIsCopiedAndPastedWhereTapped) {
  PlanScreen* screen = open();
  MarkToolbar* bar = screen->markToolbar();
  bar->toolButton(Tool::clone)->click();
  drag(screen, at(screen, 0.1, 0.1), at(screen, 0.3, 0.2));
  // Copying ends by switching the tool from clone to stamp, which may happen some time after the
  // release. Both share the clone button, so that one stays checked.
  WAIT_EQ(screen->marks()->tool(), Tool::stamp);
  EXPECT_TRUE(bar->toolButton(Tool::clone)->isChecked());
  EXPECT_EQ(f.window()->currentMessage(), "Bereich kopiert — zum Einfügen tippen.");
  ASSERT_TRUE(screen->marks()->stamp().has_value());
  EXPECT_NEAR(screen->marks()->stamp()->size.width(), 0.2, 0.005);
  // The image is held as base64 text and must decode to a readable picture.
  EXPECT_FALSE(QImage::fromData(QByteArray::fromBase64(screen->marks()->stamp()->image.toLatin1())).isNull());
  EXPECT_TRUE(marks().isEmpty());  // the copy is the page's content, not a mark
  tap(screen, at(screen, 0.5, 0.5));
  tap(screen, at(screen, 0.7, 0.7));  // the stamp stays: each tap pastes
  ASSERT_EQ(marks().size(), 2);
  EXPECT_EQ(marks()[0].annotation.type, "image");
  // The tap marks the centre: a width of 0.2 around 0.5 gives 0.4 to 0.6.
  EXPECT_NEAR(marks()[0].annotation.x1, 0.4, 0.006);
  EXPECT_NEAR(marks()[0].annotation.x2, 0.6, 0.006);
}

TEST_F(PlanMarksTest, TheExportIsSavedWithItsMarksOrSaysWhyNot) {
  PlanScreen* screen = open();
  PlanAnnotation rect;
  rect.type = QStringLiteral("rect");
  rect.x1 = 0.2;
  rect.y1 = 0.2;
  rect.x2 = 0.4;
  rect.y2 = 0.4;
  f.ctx()->plans->add(2, rect);
  EXPECT_EQ(screen->exportButton()->text(), "PDF exportieren");
  const QString target = m_dir.filePath("markiert.pdf");
  screen->exportTo(target);
  // The export goes on after exportTo returns, so the busy state is read before the event loop
  // runs again.
  EXPECT_TRUE(screen->exporting());
  EXPECT_EQ(screen->exportButton()->text(), "Exportiere…");
  EXPECT_FALSE(screen->exportButton()->isEnabled());
  WAIT_TRUE(!screen->exporting());
  EXPECT_EQ(f.window()->currentMessage(), "Gespeichert: " + target);
  const auto written = Poppler::Document::load(target);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->numPages(), 3);
  // The mark is burnt into page 2: red on the rectangle's top edge.
  const QImage page2 = written->page(1)->renderToImage(72, 72);
  // 0.3 is the middle of the rectangle's width and 0.2 its top edge. Poppler counts pages from 0,
  // so page(1) above is the second.
  const QColor edge = page2.pixelColor(int(0.3 * page2.width()), int(0.2 * page2.height()));
  EXPECT_GT(edge.red(), 200);
  EXPECT_LT(edge.green(), 120);

  // A folder that is not there: the reason, and no "Saved".
  screen->exportTo(m_dir.filePath("fehlt/markiert.pdf"));
  // A failure ends the export in the same way: the message is read after the wait, and the button
  // is free again.
  WAIT_TRUE(!screen->exporting());
  EXPECT_TRUE(f.window()->currentMessage().startsWith("Export fehlgeschlagen: "));
  EXPECT_FALSE(QFile::exists(m_dir.filePath("fehlt/markiert.pdf")));
  EXPECT_TRUE(screen->exportButton()->isEnabled());

  // Print asks for the pages first.
  PrintRangeDialog* range = screen->print();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->windowTitle(), "Druckbereich");
  range->reject();
}

TEST_F(PlanMarksTest, LinksRestWhileAToolIsInUse) {
  PlanScreen* screen = open();
  // The links can be ready later than the page count, so they are waited for.
  WAIT_EQ(screen->links()->linksOf(1).size(), 2);
  const QPoint spot =
      screen->viewer()->toViewport(1, screen->links()->linksOf(1).first().areas.first().center()).toPoint();
  screen->markToolbar()->toolButton(Tool::rect)->click();
  // The same spot is tapped twice: with the rectangle tool the page stays, and with no tool the
  // link under it leads to page 2.
  tap(screen, spot);
  EXPECT_EQ(screen->currentPage(), 1);
  screen->markToolbar()->toolButton(Tool::none)->click();
  tap(screen, spot);
  WAIT_EQ(screen->currentPage(), 2);
}
