// The plan screen on generated PDFs: the empty state per mode, documents added, switched and
// removed, search in the current and then the other documents, the matches' steps, the highlight
// from the words' boxes, links followed inside the document and the addresses that may be opened,
// the page dialog, a right click looked up in the I/O list, and the search given on opening run
// once.

#include "ui/screens/plans/plan_screen.h"
#include "core/plans/plan_service.h"
#include "core/store/filter_store.h"
#include "support/app_fixture.h"
#include "support/pdf_builder.h"
#include "ui/pdf/pdf_content.h"
#include "ui/pdf/pdf_view.h"
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/screens/plans/plan_dialogs.h"
#include "ui/screens/plans/plan_overlays.h"
#include "ui/widgets/empty_state.h"
#include "url_catcher.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;
using velmora::testing::PdfLink;
using velmora::testing::PdfPage;

namespace {

class PlanScreenTest : public ::testing::Test {
 protected:
  // Three pages of "Verteiler" with a link on page 1 to page 3 and two links to addresses.
  QString verteiler() {
    QList<PdfPage> pages = velmora::testing::samplePlan(3);
    pages[0].links.append({QRectF(60, 700, 120, 20), 0, {}, {}, QStringLiteral("https://example.org/plan")});
    pages[0].links.append({QRectF(60, 740, 120, 20), 0, {}, {}, QStringLiteral("file:///etc/passwd")});
    return write(QStringLiteral("Verteiler.pdf"), pages);
  }
  // Two pages; only the second names the transfer station.
  QString zweiter() {
    QList<PdfPage> pages = velmora::testing::samplePlan(2, QStringLiteral("Zweiter"));
    pages[1].texts.append({{100, 800}, QStringLiteral("Übergabestation Nord")});
    return write(QStringLiteral("Zweiter.pdf"), pages);
  }
  QString write(const QString& name, const QList<PdfPage>& pages) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(velmora::testing::makePdf(pages));
    return path;
  }

  PlanScreen* open(PlanScreen::Mode mode = PlanScreen::Mode::plan, const QString& search = {}) {
    if (!f.ctx()->auth->currentUser()) f.signIn();
    f.window()->resize(1100, 800);
    PlanService* store = mode == PlanScreen::Mode::plan ? f.ctx()->plans : f.ctx()->schemaDocuments;
    return f.show(new PlanScreen(f.ctx(), store, mode, search));
  }

  // Adds the file and waits until the viewer shows it.
  void load(PlanScreen* screen, const QString& path) {
    screen->loadPdf(path);
    WAIT_TRUE(screen->viewer()->documentPath().endsWith(QFileInfo(path).fileName()) &&
              screen->pageCount() > 0);
  }

  std::optional<std::pair<int, QRectF>> highlighted(PlanScreen* screen) {
    return screen->highlight()->shown();
  }

  QTemporaryDir m_dir;
  AppFixture f;
};

}  // namespace

TEST_F(PlanScreenTest, EachModeSaysWhatIsMissingAndOneDocumentNeedsNoBar) {
  PlanScreen* schema = open(PlanScreen::Mode::schema);
  EXPECT_EQ(schema->title(), "Schema");
  EXPECT_TRUE(schema->emptyState()->isVisible());
  EXPECT_EQ(schema->emptyState()->text(), "Kein Schema geladen");
  EXPECT_EQ(schema->emptyState()->actionButton()->text(), "PDF laden");
  f.window()->pop();

  PlanScreen* screen = open();
  EXPECT_EQ(screen->title(), "Verteilerplan");
  EXPECT_EQ(screen->emptyState()->text(), "Kein Verteilerplan geladen");
  load(screen, verteiler());
  EXPECT_FALSE(screen->emptyState()->isVisible());
  EXPECT_TRUE(screen->viewer()->isVisible());
  EXPECT_FALSE(screen->documentBar()->isVisible());
  EXPECT_EQ(screen->pageButton()->text(), "Seite 1 / 3");
  EXPECT_FALSE(screen->previousPageButton()->isEnabled());
  EXPECT_TRUE(screen->nextPageButton()->isEnabled());
  EXPECT_TRUE(f.ctx()->schemaDocuments->documents().isEmpty());  // the other store saw nothing

  // A second document: the bar shows both by label, the current one chosen.
  load(screen, zweiter());
  ASSERT_TRUE(screen->documentBar()->isVisible());
  ASSERT_EQ(screen->documentChips().size(), 2);
  EXPECT_EQ(screen->documentChips()[0]->text(), "Verteiler.pdf");
  EXPECT_EQ(screen->documentChips()[1]->text(), "Zweiter.pdf");
  EXPECT_TRUE(screen->documentChips()[1]->isChecked());
  screen->documentChips()[0]->click();
  WAIT_TRUE(screen->viewer()->documentPath().endsWith("plan_Verteiler.pdf") && screen->pageCount() == 3);
  EXPECT_TRUE(screen->documentChips()[0]->isChecked());

  // Removed at once: the remaining one is shown, the bar goes.
  screen->documentBar()->findChildren<QToolButton*>("removeDocumentButton").first()->click();
  WAIT_TRUE(screen->viewer()->documentPath().endsWith("plan_Zweiter.pdf") && screen->pageCount() == 2);
  EXPECT_FALSE(screen->documentBar()->isVisible());

  // A file that cannot be copied says so and changes nothing.
  screen->loadPdf(m_dir.filePath("gone.pdf"));
  WAIT_TRUE(f.window()->currentMessage().startsWith("Das PDF konnte nicht hinzugefügt werden"));
  EXPECT_EQ(f.ctx()->plans->documents().size(), 1);
}

TEST_F(PlanScreenTest, SearchLooksInTheCurrentDocumentFirstThenInTheOthers) {
  PlanScreen* screen = open();
  load(screen, zweiter());
  load(screen, verteiler());

  // In the current document: its page, the count, and the words' boxes lit.
  screen->searchField()->setText("  PUMPE P2.3 ");
  QTest::keyClick(screen->searchField(), Qt::Key_Return);
  WAIT_EQ(screen->matches(), QList<int>({2}));
  EXPECT_EQ(f.ctx()->filters->get("plan.search"), "  PUMPE P2.3 ");
  EXPECT_EQ(screen->matchLabel()->text(), "1/1");
  WAIT_TRUE(highlighted(screen).has_value());
  const plans::PageText page2 =
      velmora::testing::await(pdf_content::pageText(screen->viewer()->documentPath(), 2));
  EXPECT_EQ(highlighted(screen)->first, 2);
  EXPECT_EQ(highlighted(screen)->second, plans::highlightFor(page2, "pumpe p2.3"));
  EXPECT_NEAR(highlighted(screen)->second.left(), 520, 1);  // where the text was put, from the top left
  EXPECT_NEAR(highlighted(screen)->second.bottom(), 150 + 2 * 50 + 4, 6);
  EXPECT_LE(screen->highlight()->remainingMs(), PlanScreen::kSearchHighlightMs);

  // Only in the other document: it becomes current and shows its page with the text lit.
  screen->search(QString::fromUtf8("übergabestation"));
  WAIT_TRUE(screen->viewer()->documentPath().endsWith("plan_Zweiter.pdf"));
  EXPECT_EQ(f.window()->currentMessage(), QString::fromUtf8("Gefunden in „Zweiter.pdf“"));
  EXPECT_EQ(screen->matches(), QList<int>({2}));
  WAIT_TRUE(highlighted(screen) && highlighted(screen)->first == 2 && screen->currentPage() == 2);

  // Nowhere.
  screen->search("  Nirgends ");
  WAIT_EQ(f.window()->currentMessage(), QString::fromUtf8("Kein Treffer für „Nirgends“"));
  EXPECT_EQ(screen->matches(), QList<int>());
  EXPECT_EQ(screen->matchIndex(), -1);
  EXPECT_FALSE(screen->matchLabel()->isVisible());
  EXPECT_FALSE(screen->searchProgress()->isVisible());
}

TEST_F(PlanScreenTest, MatchesWrapAtBothEnds) {
  PlanScreen* screen = open();
  load(screen, verteiler());
  screen->searchField()->setText("Verteiler Seite");
  screen->search(screen->searchField()->text());
  WAIT_EQ(screen->matches(), QList<int>({1, 2, 3}));
  screen->stepMatch(1);
  screen->stepMatch(1);
  EXPECT_EQ(screen->matchLabel()->text(), "3/3");
  screen->stepMatch(1);
  EXPECT_EQ(screen->matchIndex(), 0);
  screen->stepMatch(-1);
  EXPECT_EQ(screen->matchIndex(), 2);
  // The steps were quicker than the pages' texts: only the last one's page and highlight stay.
  WAIT_TRUE(screen->currentPage() == 3 && highlighted(screen) && highlighted(screen)->first == 3);
  // Clearing the field forgets the matches and the stored search.
  screen->searchField()->clear();
  EXPECT_EQ(screen->matchIndex(), -1);
  EXPECT_EQ(f.ctx()->filters->get("plan.search"), "");
}

TEST_F(PlanScreenTest, LinksLeadToTheirPageAndOnlyWebAndMailAddressesOpen) {
  UrlCatcher catcher({"http", "https", "mailto", "file"});
  PlanScreen* screen = open();
  load(screen, verteiler());
  WAIT_EQ(screen->links()->linksOf(1).size(), 4);  // read once the page is shown
  const QList<PdfLinkTarget> links = screen->links()->linksOf(1);
  const PdfLinkTarget& toPage3 = links[1];
  EXPECT_EQ(toPage3.page, 3);
  ASSERT_TRUE(toPage3.fromBottom.has_value());
  EXPECT_NEAR(*toPage3.fromBottom, 700, 0.5);
  EXPECT_NEAR(toPage3.areas.first().left(), 795, 0.5);
  EXPECT_NEAR(toPage3.areas.first().top(), 150 + 30 - 14, 0.5);

  // A click on the hotspot: page 3, its band from 10 points above to 54 below the destination.
  screen->viewer()->goToPage(1);
  const QPoint spot = screen->viewer()->toViewport(1, toPage3.areas.first().center()).toPoint();
  QTest::mouseMove(screen->viewer()->viewport(), spot);
  QTest::mouseClick(screen->viewer()->viewport(), Qt::LeftButton, {}, spot);
  WAIT_EQ(screen->currentPage(), 3);
  ASSERT_TRUE(highlighted(screen).has_value());
  EXPECT_EQ(highlighted(screen)->first, 3);
  EXPECT_EQ(highlighted(screen)->second, QRectF(0, 842 - 710, 1191, 64));
  EXPECT_GT(screen->highlight()->remainingMs(), PlanScreen::kSearchHighlightMs);

  // A search highlight replaces it at once.
  screen->search("Pumpe P3.4");
  WAIT_TRUE(highlighted(screen) && highlighted(screen)->second.height() < 30);
  EXPECT_LE(screen->highlight()->remainingMs(), PlanScreen::kSearchHighlightMs);

  // Addresses: the web one is opened, the file one is not.
  for (const PdfLinkTarget& link : links)
    if (link.page == 0) screen->follow(link);
  EXPECT_EQ(catcher.urls, QList<QUrl>({QUrl("https://example.org/plan")}));
}

TEST_F(PlanScreenTest, ThePageDialogGoesOnlyToAPageThatExists) {
  PlanScreen* screen = open();
  load(screen, verteiler());
  PageDialog* dialog = screen->openPageDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Zu Seite springen");
  EXPECT_EQ(dialog->field()->text(), "1");
  for (const char* text : {"0", "4", "zwei"}) {
    dialog->field()->setText(text);
    dialog->accept();
    EXPECT_EQ(screen->currentPage(), 1) << text;
    dialog = screen->openPageDialog();
  }
  dialog->field()->setText(" 3 ");
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  WAIT_EQ(screen->currentPage(), 3);
  EXPECT_EQ(screen->pageButton()->text(), "Seite 3 / 3");
  EXPECT_FALSE(screen->nextPageButton()->isEnabled());
}

TEST_F(PlanScreenTest, ARightClickOffersTheWordToTheIoList) {
  PlanScreen* screen = open();
  load(screen, verteiler());
  QSignalSpy offered(screen, &PlanScreen::ioSearchOffered);
  // On "Pumpe" of "Pumpe P1.1", first row of page 1.
  const QPoint word = screen->viewer()->toViewport(1, QPointF(530, 146)).toPoint();
  QTest::mouseClick(screen->viewer()->viewport(), Qt::RightButton, {}, word);
  if (offered.isEmpty()) {
    ASSERT_TRUE(offered.wait());
  }
  auto* dialog = offered.first().first().value<IoSearchDialog*>();
  EXPECT_EQ(dialog->field()->text(), "Pumpe");
  EXPECT_EQ(dialog->windowTitle(), "In I/Os suchen");
  dialog->field()->setText("Pumpe P1.1");
  dialog->accept();
  auto* ios = qobject_cast<IoListScreen*>(f.window()->currentScreen());
  ASSERT_NE(ios, nullptr);
  f.window()->pop();

  // An empty place: an empty field, which opens nothing.
  const int depth = f.window()->depth();
  const QPoint blank = screen->viewer()->toViewport(1, QPointF(1100, 800)).toPoint();
  QTest::mouseClick(screen->viewer()->viewport(), Qt::RightButton, {}, blank);
  if (offered.size() < 2) {
    ASSERT_TRUE(offered.wait());
  }
  dialog = offered.last().first().value<IoSearchDialog*>();
  EXPECT_EQ(dialog->field()->text(), "");
  dialog->accept();
  EXPECT_EQ(f.window()->depth(), depth);
}

TEST_F(PlanScreenTest, TheSearchGivenOnOpeningRunsOnce) {
  const QString first = verteiler();
  const QString second = zweiter();
  {
    PlanScreen* screen = open();
    load(screen, second);
    load(screen, first);
    f.window()->pop();
  }
  PlanScreen* screen = open(PlanScreen::Mode::plan, " Pumpe P3.2 ");
  EXPECT_EQ(screen->searchField()->text(), "Pumpe P3.2");
  EXPECT_EQ(f.ctx()->filters->get("plan.search"), "Pumpe P3.2");
  WAIT_EQ(screen->matches(), QList<int>({3}));
  WAIT_EQ(screen->currentPage(), 3);
  // Cleared, then the document shown again: the search does not come back.
  screen->searchField()->clear();
  screen->documentChips()[0]->click();
  WAIT_TRUE(screen->viewer()->documentPath().endsWith("plan_Zweiter.pdf") && screen->pageCount() == 2);
  screen->documentChips()[1]->click();
  WAIT_TRUE(screen->viewer()->documentPath().endsWith("plan_Verteiler.pdf") && screen->pageCount() == 3);
  // A search would have begun when the document was ready.
  EXPECT_FALSE(screen->searching());
  EXPECT_EQ(screen->matches(), QList<int>());
}
