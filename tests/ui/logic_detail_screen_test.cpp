// A logic page: networks edited by palette, drops and dialogs; the generated text; program text
// viewed with line numbers and highlighting and edited with snippets and templates; copying; and
// what technicians see.

#include "ui/screens/logic/logic_detail_screen.h"
#include "core/logic/logic_blocks.h"
#include "support/app_fixture.h"
#include "support/discard.h"
#include "ui/screens/logic/code_view.h"
#include "ui/screens/logic/logic_block_dialog.h"
#include "ui/screens/logic/logic_palettes.h"
#include "ui/screens/logic/network_list.h"
#include "ui/screens/logic/snippet_editor.h"
#include "ui/symbols/logic_network_view.h"
#include "ui/theme/theme.h"
#include "ui/widgets/name_dialog.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::answerDiscard;
using velmora::testing::AppFixture;

namespace {

// The id is made from the tag, so a test can predict it: tag "A" gives "b_A". Two blocks with the
// same tag would share an id.
LogicBlock block(LogicBlockType type, const QString& tag, const QString& param = {}) {
  return {QStringLiteral("b_") + tag, type, tag, param};
}

// Each inner list becomes one branch and an empty inner list an empty branch, so {{a}, {}} gives
// two branches of sizes 1 and 0. The title stays empty.
LogicNetwork network(const QString& id, const QList<QList<LogicBlock>>& paths, const LogicBlock& output) {
  QList<LogicBranch> branches;
  for (const QList<LogicBlock>& path : paths) branches.append({path});
  return LogicNetwork(id, {}, branches, output);
}

// Block counts in branch order, so a single comparison checks both how many branches there are and
// how long each is. {1, 0} means one filled branch followed by an empty one; the output is not
// counted.
QList<int> branchSizes(const LogicNetwork& network) {
  QList<int> sizes;
  for (const LogicBranch& branch : network.branches) sizes.append(int(branch.blocks.size()));
  return sizes;
}

// Drags the block type over the point of the view and lets it go there; gives whether the view
// took it while hovering.
bool dropOn(LogicNetworkView* view, const QPointF& logical, LogicBlockType type) {
  // The events only point at the mime data, so it is owned here and outlives all three of them.
  std::unique_ptr<QMimeData> mime(logicBlockMime(type));
  const QPoint at = view->widgetPoint(logical);
  // Enter, move and drop are sent in the order Qt uses for a real drag. sendEvent delivers at
  // once, so each event's accepted state can be read as soon as it returns.
  QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &move);
  // Read before the drop, so the result speaks of hovering alone. The drop below is sent even
  // after a refusal, which lets a test prove that a refused block changes nothing even if a drop
  // arrives.
  const bool taken = enter.isAccepted() && move.isAccepted();
  QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &drop);
  return taken;
}

// The layout is read at each call because edits change it. logic::kOutputBranch addresses the
// output's zone; an unknown zone gives the point (0, 0) instead of failing, so a wrong number
// shows up only in the caller's checks.
QPointF zoneCentre(LogicNetworkView* view, int zone) {
  for (const auto& z : view->networkLayout().zones)
    if (z.zone == zone) return z.rect.center();
  return {};
}

// The output's cell is found with logic::kOutputBranch and block 0. As with the zones, a cell that
// is not in the layout gives (0, 0).
QPointF cellCentre(LogicNetworkView* view, int branch, int blockIndex) {
  for (const auto& cell : view->networkLayout().cells)
    if (cell.branch == branch && cell.block == blockIndex) return cell.box.center();
  return {};
}

// Sends a real click at the cell's place in the widget, so the view's own hit test and callback
// are exercised rather than the screen's methods.
void tapCell(LogicNetworkView* view, int branch, int blockIndex) {
  QTest::mouseClick(view, Qt::LeftButton, {}, view->widgetPoint(cellCentre(view, branch, blockIndex)));
}

// Tests open a page with open(), act on the widgets of the screen it returns, and check the result
// in the settings through stored(), so they see what was really saved and not just what is drawn.
class LogicDetailTest : public ::testing::Test {
 protected:
  LogicDetailScreen* open(const LogicPage& page, const QString& user = QStringLiteral("admin")) {
    // The page must be in the settings before the screen is made, since the screen gets only an
    // index: the last one, size - 1.
    f.ctx()->settings->logicPages().add(page);
    // The user name counts only on the first call of a test. A second open() keeps whoever is
    // signed in, which the technician test relies on for its second page.
    if (!f.ctx()->auth->currentUser()) f.signIn(user);
    // A widget in a hidden window reports isVisible() as false, so the window is shown before the
    // tests ask about palettes and buttons.
    f.window()->show();
    auto* screen = new LogicDetailScreen(f.ctx(), int(f.ctx()->settings->logicPages().size()) - 1);
    return f.show(screen);
  }

  // Returned by value, so a result kept from before an action still holds the old state and can be
  // compared with a new call afterwards. It reads the last page, which is the one open() added
  // most recently.
  LogicPage stored() { return f.ctx()->settings->logicPages().last(); }

  // The fixed id "logic_n" is what the test of a page removed meanwhile uses to delete it.
  static LogicPage networkPage(LogicStyle style, const QList<LogicNetwork>& networks) {
    return {QStringLiteral("logic_n"), QStringLiteral("Pumpen"), {}, style, {}, networks};
  }
  // The id carries the style, so st gives "logic_st", and text pages of different styles opened in
  // one test have different ids.
  static LogicPage textPage(LogicStyle style, const QString& code) {
    return {QStringLiteral("logic_") + enumName(style), QStringLiteral("Motor"), {}, style, code, {}};
  }

  static LogicNetworkView* view(LogicDetailScreen* screen, int network) {
    return screen->networkList()->cards().at(network)->view();
  }

  // GoogleTest builds a new fixture object for each test, so settings, sign-in and window start
  // afresh. The clipboard belongs to the application and does not.
  AppFixture f;
};

}  // namespace

TEST_F(LogicDetailTest, DropsAppendToTheirBranchOrReplaceTheOutputKeepingItsTag) {
  QList<LogicNetwork> networks;
  // The three networks differ only in their id, so an edit that lands on the wrong one is noticed
  // by comparing branch sizes.
  for (int i = 1; i <= 3; ++i)
    networks.append(network(QStringLiteral("nw_%1").arg(i), {{block(LogicBlockType::contactNO, "A")}, {}},
                            block(LogicBlockType::coil, "Motor")));
  LogicDetailScreen* screen = open(networkPage(LogicStyle::kop, networks));
  ASSERT_EQ(screen->networkList()->cards().size(), 3);
  LogicNetworkView* third = view(screen, 2);

  // Zone 1 is the empty second branch: the drop appends there and the sizes go from {1, 0} to {1,
  // 1}, while the network next to it must keep {1, 0}.
  EXPECT_TRUE(dropOn(third, zoneCentre(third, 1), LogicBlockType::contactNC));
  EXPECT_EQ(branchSizes(stored().networks[2]), (QList<int>{1, 1}));
  EXPECT_EQ(stored().networks[2].branches[1].blocks[0].type, LogicBlockType::contactNC);
  EXPECT_EQ(branchSizes(stored().networks[1]), (QList<int>{1, 0}));

  // A coil type dropped on the output replaces its type only. The tag "Motor" has to survive, or
  // changing a coil would lose the signal it drives.
  EXPECT_TRUE(dropOn(third, zoneCentre(third, logic::kOutputBranch), LogicBlockType::coilReset));
  EXPECT_EQ(stored().networks[2].output.type, LogicBlockType::coilReset);
  EXPECT_EQ(stored().networks[2].output.tag, "Motor");

  // Refused: a timer on the output, a set coil on a branch; nothing is shaded or changed.
  const LogicPage before = stored();
  EXPECT_FALSE(dropOn(third, zoneCentre(third, logic::kOutputBranch), LogicBlockType::ton));
  EXPECT_FALSE(dropOn(third, zoneCentre(third, 0), LogicBlockType::coilSet));
  EXPECT_FALSE(third->hoveredZone());
  EXPECT_EQ(stored(), before);
}

TEST_F(LogicDetailTest, HoverShadesOnlyAZoneThatTakesTheType) {
  LogicDetailScreen* screen = open(networkPage(
      LogicStyle::fup,
      {network("nw_1", {{block(LogicBlockType::contactNO, "A")}}, block(LogicBlockType::coil, "Q"))}));
  LogicNetworkView* first = view(screen, 0);
  std::unique_ptr<QMimeData> mime(logicBlockMime(LogicBlockType::tof));
  // Moves within a drag that has already entered, and gives whether the view accepts the block at
  // that zone.
  const auto moveTo = [&](int zone) {
    QDragMoveEvent move(first->widgetPoint(zoneCentre(first, zone)), Qt::CopyAction, mime.get(),
                        Qt::LeftButton, {});
    QCoreApplication::sendEvent(first, &move);
    return move.isAccepted();
  };
  QDragEnterEvent enter(first->widgetPoint(zoneCentre(first, 0)), Qt::CopyAction, mime.get(), Qt::LeftButton,
                        {});
  QCoreApplication::sendEvent(first, &enter);
  EXPECT_EQ(first->hoveredZone(), 0);
  // The timer was shaded over branch 0. Moving on to the output, which refuses it, must also clear
  // that shading, not just reject the move.
  EXPECT_FALSE(moveTo(logic::kOutputBranch));
  EXPECT_FALSE(first->hoveredZone());
  EXPECT_TRUE(moveTo(0));
  // A drag that leaves brings no drop, so the leave event itself has to clear the shading.
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(first, &leave);
  EXPECT_FALSE(first->hoveredZone());
}

TEST_F(LogicDetailTest, PaletteTapOnAPageWithoutNetworksMakesOne) {
  LogicDetailScreen* screen = open(networkPage(LogicStyle::fup, {}));
  EXPECT_EQ(screen->emptyText()->text(), "Noch keine Netzwerke.");
  EXPECT_EQ(screen->emptyButton()->text(), "Netzwerk hinzufügen");
  ASSERT_TRUE(screen->blockPalette()->isVisible());
  // The chips fetched here are used again after the first tap has swapped the empty notice for the
  // network list, so the palette must keep its chips through that change.
  const QList<PaletteChip*> chips = screen->blockPalette()->chips();
  ASSERT_EQ(chips.size(), 8);
  EXPECT_EQ(chips[5]->accessibleName(), "Einschaltverzögerung");
  // With no network to put the timer in, the tap first makes one and then adds the block to its
  // first branch, hence one network of sizes {1}.
  QTest::mouseClick(chips[5], Qt::LeftButton);
  ASSERT_EQ(stored().networks.size(), 1);
  EXPECT_TRUE(stored().networks[0].id.startsWith("nw_"));
  EXPECT_EQ(branchSizes(stored().networks[0]), (QList<int>{1}));
  EXPECT_EQ(stored().networks[0].branches[0].blocks[0].type, LogicBlockType::ton);
  EXPECT_EQ(screen->content(), screen->networkList());
  EXPECT_EQ(screen->countLabel()->text(), "1 Netzwerk");

  QTest::mouseClick(chips[3], Qt::LeftButton);  // a set coil replaces the first network's output
  EXPECT_EQ(stored().networks[0].output.type, LogicBlockType::coilSet);
}

TEST_F(LogicDetailTest, BlockDialogChangesOrRemovesTheTappedBlock) {
  LogicDetailScreen* screen = open(networkPage(
      LogicStyle::kop,
      {network("nw_1", {{block(LogicBlockType::contactNO, "A")}, {block(LogicBlockType::ton, "T1")}},
               block(LogicBlockType::coil, "Q"))}));
  tapCell(view(screen, 0), 0, 0);
  auto* dialog = screen->findChild<LogicBlockDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Baustein");
  // A block on a branch is offered the five types that are not coils; the output further down gets
  // the three coils. Together these are the eight chips of the palette.
  EXPECT_EQ(dialog->typeBox()->count(), 5);
  EXPECT_EQ(dialog->typeBox()->currentText(), "-| |-  Schließer");
  dialog->typeBox()->setCurrentIndex(1);
  // Both fields are trimmed on accept: "  Stop " is stored as "Stop" and the lone blank as an
  // empty parameter. The id stays "b_A", because it belongs to the block and does not follow the
  // new tag.
  dialog->tagField()->setText("  Stop ");
  dialog->paramField()->setText(" ");
  dialog->accept();
  EXPECT_EQ(stored().networks[0].branches[0].blocks[0],
            (LogicBlock{"b_A", LogicBlockType::contactNC, "Stop", ""}));

  // Removing the only block of one of two branches removes the branch; the last one stays empty.
  WAIT_TRUE(!screen->findChild<LogicBlockDialog*>());
  // The wait before this tap matters: a closed dialog lives on for a moment, and findChild could
  // otherwise return it instead of the new one.
  tapCell(view(screen, 0), 0, 0);
  screen->findChild<LogicBlockDialog*>()->removeButton()->click();
  // The emptied first branch is gone, so the timer's branch moves from index 1 to index 0.
  EXPECT_EQ(branchSizes(stored().networks[0]), (QList<int>{1}));
  EXPECT_EQ(stored().networks[0].branches[0].blocks[0].tag, "T1");
  WAIT_TRUE(!screen->findChild<LogicBlockDialog*>());
  // Now the network has a single branch. Removing its block leaves the branch in place with no
  // blocks, {0}, instead of leaving no branch at all.
  screen->openBlockDialog(0, 0, 0)->removeButton()->click();
  EXPECT_EQ(branchSizes(stored().networks[0]), (QList<int>{0}));

  // The empty branch's placeholder opens nothing; the output offers the coils and cannot go.
  WAIT_TRUE(!screen->findChild<LogicBlockDialog*>());
  tapCell(view(screen, 0), 0, 0);
  EXPECT_FALSE(screen->findChild<LogicBlockDialog*>());
  tapCell(view(screen, 0), logic::kOutputBranch, 0);
  dialog = screen->findChild<LogicBlockDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->typeBox()->count(), 3);
  // The output has no remove button at all, so the getter gives null; callers must check it before
  // use.
  EXPECT_FALSE(dialog->removeButton());
  dialog->reject();
  EXPECT_EQ(stored().networks[0].output.type, LogicBlockType::coil);
}

TEST_F(LogicDetailTest, BlockDialogKeepsATypeOutsideItsClass) {
  // As an import can give: a contact as the output.
  LogicDetailScreen* screen = open(networkPage(
      LogicStyle::fup,
      {network("nw_1", {{block(LogicBlockType::contactNO, "A")}}, block(LogicBlockType::contactNO, "Q"))}));
  LogicBlockDialog* dialog = screen->openBlockDialog(0, logic::kOutputBranch, 0);
  ASSERT_TRUE(dialog);
  // The three coils plus the contact the output already has. Without that extra entry the box
  // could not show the present type, and accepting a mere tag change would turn it into a coil.
  EXPECT_EQ(dialog->typeBox()->count(), 4);
  EXPECT_EQ(dialog->type(), LogicBlockType::contactNO);
  dialog->tagField()->setText("Q2");
  dialog->accept();
  EXPECT_EQ(stored().networks[0].output.type, LogicBlockType::contactNO);
  EXPECT_EQ(stored().networks[0].output.tag, "Q2");
}

TEST_F(LogicDetailTest, ALongTagWidensTheCellsOfEveryNetworkOfThePage) {
  const QString longTag = QStringLiteral("Program:Lueftung.Zuluftventilator_Freigabe");
  LogicDetailScreen* screen = open(networkPage(
      LogicStyle::kop,
      {network("nw_1", {{block(LogicBlockType::contactNO, "Start")}}, block(LogicBlockType::coil, "Q")),
       network("nw_2", {{block(LogicBlockType::contactNO, longTag)}}, block(LogicBlockType::coil, "R"))}));
  ASSERT_EQ(screen->networkList()->cards().size(), 2);
  // The width is worked out for the whole page: the long tag in the second network also widens the
  // first, whose own tags are short, so the cells of all cards line up.
  const double wide = screen->networkList()->cards()[1]->view()->cellWidth();
  EXPECT_GT(wide, logic::kCellWidth);
  EXPECT_EQ(screen->networkList()->cards()[0]->view()->cellWidth(), wide);
  // Checks the box that is laid out as well, not just the width the view reports.
  EXPECT_EQ(screen->networkList()->cards()[0]->view()->networkLayout().cells.first().box.width(), wide);
}

TEST_F(LogicDetailTest, NetworkCardsAddBranchesTitlesAndGo) {
  LogicDetailScreen* screen =
      open(networkPage(LogicStyle::fup, {network("nw_1", {{}}, block(LogicBlockType::coil, "Q"))}));
  ASSERT_TRUE(screen->addNetworkButton()->isVisible());
  screen->addNetworkButton()->click();
  ASSERT_EQ(stored().networks.size(), 2);
  EXPECT_TRUE(stored().networks[1].id.startsWith("nw_"));
  ASSERT_EQ(screen->networkList()->cards().size(), 2);
  // The cards are fetched again after the network was added, since the new card does not exist
  // before.
  NetworkCard* second = screen->networkList()->cards()[1];
  EXPECT_EQ(second->heading()->text(), "Netzwerk 2");

  // A new network starts with one empty branch, so adding another gives {0, 0}.
  second->addBranchButton()->click();
  EXPECT_EQ(branchSizes(stored().networks[1]), (QList<int>{0, 0}));
  second->titleButton()->click();
  auto* title = screen->findChild<NameDialog*>();
  ASSERT_TRUE(title);
  EXPECT_EQ(title->windowTitle(), "Netzwerk-Titel");
  title->nameField()->setText("  Freigabe ");
  title->accept();
  EXPECT_EQ(stored().networks[1].title, "Freigabe");

  // Removing the first network shifts the second to index 0. The title "Freigabe" shows that the
  // right one stayed.
  screen->networkList()->cards()[0]->removeButton()->click();
  ASSERT_EQ(stored().networks.size(), 1);
  EXPECT_EQ(stored().networks[0].title, "Freigabe");
  // The settings change at once, but the card may go a little later, so this check waits.
  WAIT_EQ(screen->networkList()->cards().size(), 1);
}

TEST_F(LogicDetailTest, TextViewShowsTheNetworksAsHighlightedText) {
  LogicDetailScreen* screen = open(networkPage(
      LogicStyle::kop,
      {network("nw_1",
               {{block(LogicBlockType::contactNO, "Start"), block(LogicBlockType::contactNC, "Stop")}},
               block(LogicBlockType::coil, "Motor"))}));
  // Blocks in a row on one branch are joined by AND, and a normally closed contact is written with
  // NOT.
  EXPECT_EQ(screen->networkList()->cards()[0]->structuredText()->text(), "Motor := (Start AND NOT Stop);");
  EXPECT_EQ(screen->viewButton()->toolTip(), "Textansicht");
  // The same button switches both ways, and its tooltip names the view it would switch to. In the
  // text view the palette and the add button are hidden.
  screen->viewButton()->click();
  EXPECT_TRUE(screen->textView());
  EXPECT_EQ(screen->viewButton()->toolTip(), "Grafische Ansicht");
  EXPECT_EQ(screen->content(), screen->viewer());
  EXPECT_EQ(screen->viewer()->code(), "// Netzwerk 1\nMotor := (Start AND NOT Stop);");
  EXPECT_TRUE(screen->viewer()->highlighted());
  EXPECT_FALSE(screen->blockPalette()->isVisible());
  EXPECT_FALSE(screen->addNetworkButton()->isVisible());
  screen->viewButton()->click();
  EXPECT_EQ(screen->content(), screen->networkList());
}

TEST_F(LogicDetailTest, PaletteAndBlockDialogSpeakTheChosenLanguageWhileTheGeneratedTextKeepsItsWords) {
  struct Language {
    const char* code;
    QStringList chips;
    QString dialogType;
    QString text;
  };
  // The expected text is the same for both languages, down to the German word in its comment line:
  // it is program text, not part of the translated interface.
  const QList<Language> languages = {
      {"de",
       {"Schließer", "Öffner", "Spule", "Spule setzen", "Spule rücksetzen", "Einschaltverzögerung",
        "Ausschaltverzögerung", "Vorwärtszähler"},
       "TON  Einschaltverzögerung",
       "// Netzwerk 1\nQ := T1.Q (TON );"},
      {"en",
       {"NO contact", "NC contact", "Coil", "Set coil", "Reset coil", "On-delay timer", "Off-delay timer",
        "Up counter"},
       "TON  On-delay timer",
       "// Netzwerk 1\nQ := T1.Q (TON );"},
  };
  // The screen is opened once, before the language changes, so the palette has to take its new
  // names in place.
  LogicDetailScreen* screen = open(
      networkPage(LogicStyle::fup,
                  {network("nw_1", {{block(LogicBlockType::ton, "T1")}}, block(LogicBlockType::coil, "Q"))}));
  for (const Language& language : languages) {
    SCOPED_TRACE(language.code);
    f.ctx()->settings->setLocale(language.code);
    // Reads the chips anew at each call, so the comparison after a language change sees the
    // present names.
    const auto chips = [screen] {
      QStringList names;
      for (const PaletteChip* chip : screen->blockPalette()->chips()) names.append(chip->accessibleName());
      return names;
    };
    WAIT_EQ(chips(), language.chips);
    LogicBlockDialog* dialog = screen->openBlockDialog(0, 0, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->typeBox()->currentText(), language.dialogType);
    dialog->reject();
    WAIT_TRUE(!screen->findChild<LogicBlockDialog*>());
    screen->viewButton()->click();
    EXPECT_EQ(screen->viewer()->code(), language.text);
    // Back to the drawing, so the next language starts from the same view.
    screen->viewButton()->click();
  }
}

TEST_F(LogicDetailTest, ViewerNumbersAndHighlightsStructuredTextButNotCharts) {
  LogicDetailScreen* screen = open(textPage(LogicStyle::st, "IF x THEN\n    y := 12.5;\nEND_IF\n"));
  EXPECT_EQ(screen->content(), screen->viewer());
  // The count and the numbers agree: a final line break adds no empty line.
  EXPECT_EQ(screen->countLabel()->text(), "3 Zeilen");
  EXPECT_EQ(screen->viewer()->blockCount(), 3);
  ASSERT_TRUE(screen->viewer()->highlighted());
  // The highlighter leaves its ranges on the layout of each line. "IF x THEN" has two, IF at 0
  // with length 2 and THEN; the variable between them has no format of its own.
  const QList<QTextLayout::FormatRange> formats =
      screen->viewer()->document()->firstBlock().layout()->formats();
  ASSERT_EQ(formats.size(), 2);  // IF and THEN
  EXPECT_EQ(formats[0].start, 0);
  EXPECT_EQ(formats[0].length, 2);
  EXPECT_EQ(formats[0].format.fontWeight(), QFont::Bold);
  EXPECT_EQ(formats[0].format.foreground().color(), theme::kCyanAccent);
  EXPECT_FALSE(screen->editButton()->isHidden());

  f.window()->pop();
  // A chart is drawn with characters, so its leading blanks must stay and no keywords are
  // coloured. Only the final line break is left out of the display.
  screen = open(textPage(LogicStyle::cfc, "  [Istwert]---+\n"));
  EXPECT_FALSE(screen->viewer()->highlighted());
  EXPECT_EQ(screen->viewer()->toPlainText(), "  [Istwert]---+");
}

TEST_F(LogicDetailTest, CopyCodeCopiesNothingBlank) {
  // A known text goes in first, because the clipboard may still hold something from another test;
  // if it is still there afterwards, nothing was copied.
  QGuiApplication::clipboard()->setText("vorher");
  LogicDetailScreen* screen = open(textPage(LogicStyle::st, "  \n "));
  screen->copyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
  EXPECT_EQ(f.window()->currentMessage(), "");
  EXPECT_EQ(screen->emptyText()->text(), "Noch kein Programmtext.");

  f.window()->pop();
  screen = open(textPage(LogicStyle::awl, "    LD  x\n"));
  screen->copyButton()->click();
  // The stored text is copied with its leading blanks and final line break, although the viewer
  // leaves that break out.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "    LD  x\n");
  EXPECT_EQ(f.window()->currentMessage(), "Kopiert");
}

TEST_F(LogicDetailTest, EditorTakesSnippetsAndSavesTheTextUnchanged) {
  LogicDetailScreen* screen = open(textPage(LogicStyle::st, "x := 1;"));
  screen->editButton()->click();
  ASSERT_TRUE(screen->editing());
  // The editor sits inside a container, so the content shown is its parent and not the editor
  // itself.
  EXPECT_EQ(screen->content(), screen->editor()->parentWidget());
  ASSERT_TRUE(screen->snippetPalette()->isVisible());
  EXPECT_TRUE(screen->editButton()->isHidden());
  for (QToolButton* button : {screen->templateButton(), screen->cancelButton(), screen->saveButton()})
    EXPECT_FALSE(button->isHidden());

  const QList<PaletteChip*> chips = screen->snippetPalette()->chips();
  ASSERT_EQ(chips.size(), 9);
  EXPECT_EQ(chips[0]->accessibleName(), "IF");
  QTest::mouseClick(chips[0], Qt::LeftButton);
  // The old text did not end with a line break, so one is put in before the snippet and IF starts
  // on a line of its own.
  EXPECT_EQ(screen->editor()->toPlainText(), "x := 1;\nIF  THEN\n    ;\nEND_IF\n");

  // A snippet dropped on the editor goes where a tap would put it.
  std::unique_ptr<QMimeData> mime(SnippetEditor::snippetMime("// \n"));
  // In a scrolling text widget the viewport receives the drag events, so they are sent there and
  // not to the editor.
  QWidget* area = screen->editor()->viewport();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
  QCoreApplication::sendEvent(area, &enter);
  EXPECT_TRUE(screen->editor()->dropHover());
  // The point (5, 5) lies near the top left corner, yet the snippet ends up after END_IF: the
  // place of the drop does not choose the place in the text.
  QDropEvent drop(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
  QCoreApplication::sendEvent(area, &drop);
  EXPECT_FALSE(screen->editor()->dropHover());
  EXPECT_EQ(screen->editor()->toPlainText(), "x := 1;\nIF  THEN\n    ;\nEND_IF\n// \n");

  // Saved exactly as typed, trailing blanks and no-break spaces included.
  screen->editor()->moveCursor(QTextCursor::End);
  // Qt's toPlainText() turns no-break spaces into ordinary ones, so text saved that way would
  // differ from what was typed. The comparison with the stored code below catches this.
  screen->editor()->insertPlainText(QStringLiteral("y\u00A0:= 2;  "));
  screen->saveButton()->click();
  EXPECT_FALSE(screen->editing());
  EXPECT_EQ(stored().code, QStringLiteral("x := 1;\nIF  THEN\n    ;\nEND_IF\n// \ny\u00A0:= 2;  "));
  EXPECT_EQ(screen->content(), screen->viewer());
}

TEST_F(LogicDetailTest, CancelDropsTheEditAndTemplatesReplaceTheText) {
  LogicDetailScreen* screen = open(textPage(LogicStyle::awl, "    LD  x\n"));
  screen->startEditing();
  EXPECT_EQ(screen->snippetPalette()->chips()[0]->accessibleName(), "LD / ST");
  screen->editor()->setPlainText("verworfen");
  screen->cancelButton()->click();
  ASSERT_TRUE(answerDiscard(screen, false));  // asked first: the typed text stays
  EXPECT_TRUE(screen->editing());
  EXPECT_EQ(screen->editor()->toPlainText(), "verworfen");
  // The first answer kept the edit open, so cancelling asks again, and only the second answer
  // drops the text. The stored code is the same throughout.
  screen->cancelButton()->click();
  ASSERT_TRUE(answerDiscard(screen, true));
  EXPECT_FALSE(screen->editing());
  EXPECT_EQ(stored().code, "    LD  x\n");
  screen->startEditing();
  EXPECT_EQ(screen->editor()->toPlainText(), "    LD  x\n");
  screen->templateButton()->click();
  EXPECT_TRUE(screen->editor()->toPlainText().startsWith("(* Motor — Anweisungsliste (AWL) *)\n"));
  // The template replaces the text in the editor only; the page keeps its old code until it is
  // saved.
  EXPECT_EQ(stored().code, "    LD  x\n");
}

TEST_F(LogicDetailTest, EscapeEndsTheTypingFirstAndAsksBeforeTheTypedCodeIsLost) {
  LogicDetailScreen* screen = open(textPage(LogicStyle::st, "x := 1;\n"));
  // Taken with the screen already open: an equal depth later means it is still there, and depth -
  // 1 means it has closed.
  const int depth = f.window()->depth();
  screen->startEditing();
  QTest::keyClicks(screen->editor(), "y");
  QTest::keyClick(screen->editor(), Qt::Key_Escape);  // leaves the editor, not the screen
  EXPECT_EQ(f.window()->depth(), depth);
  EXPECT_FALSE(velmora::testing::discardQuestion(screen));
  // Sent to the window, since the editor gave up the typing with the first Escape. This one would
  // leave the screen, so the question about the typed code comes up now.
  QTest::keyClick(f.window(), Qt::Key_Escape);
  ASSERT_TRUE(answerDiscard(screen, false));
  EXPECT_EQ(f.window()->depth(), depth);
  EXPECT_TRUE(screen->editing());
  EXPECT_TRUE(screen->editor()->toPlainText().contains('y'));
  QTest::keyClick(f.window(), Qt::Key_Escape);
  ASSERT_TRUE(answerDiscard(screen, true));
  EXPECT_EQ(f.window()->depth(), depth - 1);
}

TEST_F(LogicDetailTest, EmptyPageOffersTheTemplateToProgrammers) {
  LogicDetailScreen* screen = open(textPage(LogicStyle::sfc, ""));
  // A page without code is reported as empty rather than as a number of lines.
  EXPECT_EQ(screen->countLabel()->text(), "leer");
  ASSERT_FALSE(screen->emptyButton()->isHidden());
  EXPECT_EQ(screen->emptyButton()->text(), "Vorlage einfügen");
  // One click both starts editing and fills in the template, headed by the page's name and its
  // style.
  screen->emptyButton()->click();
  EXPECT_TRUE(screen->editing());
  EXPECT_TRUE(screen->editor()->toPlainText().startsWith("Motor — Ablaufsprache (AS / SFC)\n"));
}

TEST_F(LogicDetailTest, TechnicianSeesDiagramAndCodeButCannotEdit) {
  LogicDetailScreen* screen =
      open(networkPage(LogicStyle::kop, {network("nw_1", {{block(LogicBlockType::contactNO, "A")}, {}},
                                                 block(LogicBlockType::coil, "Q"))}),
           QStringLiteral("monteur"));
  EXPECT_EQ(screen->content(), screen->networkList());
  EXPECT_FALSE(screen->blockPalette()->isVisible());
  EXPECT_FALSE(screen->addNetworkButton()->isVisible());
  EXPECT_TRUE(screen->viewButton()->isVisible());
  NetworkCard* card = screen->networkList()->cards()[0];
  for (QToolButton* button : {card->addBranchButton(), card->titleButton(), card->removeButton()})
    EXPECT_TRUE(button->isHidden());
  EXPECT_FALSE(card->view()->acceptDrops());
  tapCell(card->view(), 0, 0);
  EXPECT_FALSE(screen->findChild<LogicBlockDialog*>());
  // The events are sent straight to the view, past Qt's own check of acceptDrops(), so this shows
  // that the view itself refuses the block.
  EXPECT_FALSE(dropOn(card->view(), zoneCentre(card->view(), 1), LogicBlockType::contactNO));
  // Hidden controls are not the only barrier: called directly, these methods refuse a technician
  // too. The dialog comes back as null and the branch sizes stay {1, 0}.
  EXPECT_EQ(screen->openBlockDialog(0, 0, 0), nullptr);
  screen->addBlock(0, 0, LogicBlockType::contactNO);
  EXPECT_EQ(branchSizes(stored().networks[0]), (QList<int>{1, 0}));

  f.window()->pop();
  // Still signed in as the technician, because open() does not change an existing sign-in.
  screen = open(textPage(LogicStyle::st, ""));
  EXPECT_TRUE(screen->emptyButton()->isHidden());
  EXPECT_TRUE(screen->editButton()->isHidden());
  screen->startEditing();
  EXPECT_FALSE(screen->editing());
}

TEST_F(LogicDetailTest, AnEditOfAPageRemovedMeanwhileSaysSoAndReturnsToTheList) {
  // A network change: nothing is written, the screen leaves and tells why.
  LogicDetailScreen* screen =
      open(networkPage(LogicStyle::fup, {network("nw_1", {{}}, block(LogicBlockType::coil, "Q"))}));
  const int depth = f.window()->depth();
  // The page is deleted while its screen is open, so the screen holds an index that no longer
  // leads to it. The next edit has to notice this before writing.
  f.ctx()->settings->logicPages().remove(QStringLiteral("logic_n"));
  screen->addBranch(0);
  EXPECT_TRUE(f.ctx()->settings->logicPages().isEmpty());
  EXPECT_EQ(f.window()->depth(), depth - 1);
  EXPECT_EQ(f.window()->currentMessage(),
            "Diese Seite gibt es nicht mehr: die Änderung wurde nicht gespeichert.");

  // Typed code: it is not lost but left on the clipboard.
  screen = open(textPage(LogicStyle::st, "x := 1;"));
  screen->editButton()->click();
  screen->editor()->setPlainText(QStringLiteral("x := 2;"));
  f.ctx()->settings->logicPages().remove(QStringLiteral("logic_st"));
  screen->saveButton()->click();
  EXPECT_TRUE(f.ctx()->settings->logicPages().isEmpty());
  // The first screen has closed, so the second took the same depth, and the value measured at the
  // start still fits.
  EXPECT_EQ(f.window()->depth(), depth - 1);
  EXPECT_EQ(f.window()->currentMessage(),
            "Diese Seite gibt es nicht mehr: die Änderung wurde nicht gespeichert. "
            "Der bearbeitete Code liegt in der Zwischenablage.");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "x := 2;");
}

TEST_F(LogicDetailTest, AnIndexPastTheListShowsNothing) {
  f.signIn();
  f.window()->show();
  // Built by hand because open() would add a page, and index 3 must lead to none. The screen then
  // shows a general title, no content, and neither header nor copy button.
  auto* screen = new LogicDetailScreen(f.ctx(), 3);
  f.window()->push(screen);
  EXPECT_EQ(screen->title(), "Logik");
  EXPECT_EQ(screen->content(), nullptr);
  EXPECT_FALSE(screen->header()->isVisible());
  EXPECT_FALSE(screen->copyButton()->isVisible());
}
