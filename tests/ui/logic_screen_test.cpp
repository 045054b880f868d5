// The list of logic pages: the home tile, filtering by name, note and style code, the page dialog,
// copies and deletion for programmers, and the technician's read-only view.

#include "ui/screens/logic/logic_screen.h"
#include "support/app_fixture.h"
#include "ui/screens/logic/logic_detail_screen.h"
#include "ui/screens/logic/logic_page_dialog.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/tap_row.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// Drives the list of logic pages in a complete application window and compares what the cards show
// with what the settings hold. Pages enter straight through the settings or through the page
// dialog; cards and stored pages are then read by position, in the order they were added. gtest
// builds the fixture anew for each test, so each has its own application. A click's effect is
// checked straight after it, while the remembered filter is awaited.
class LogicScreenTest : public ::testing::Test {
 protected:
  // Signs in only when nobody is signed in, so a second call in a test keeps the session and
  // ignores its user argument. The window is shown first because isVisible() is false for a widget
  // whose window is hidden.
  LogicScreen* open(const QString& user = QStringLiteral("admin")) {
    if (!f.ctx()->auth->currentUser()) f.signIn(user);
    f.window()->show();
    auto* screen = new LogicScreen(f.ctx());
    return f.show(screen);
  }

  // The id is made from the name, so names within a test have to differ. The network list stays
  // empty whatever the style, which is how a ladder card comes to read 0 Netzwerke.
  void addPage(const QString& name, LogicStyle style, const QString& note = {}, const QString& code = {}) {
    f.ctx()->settings->logicPages().add({QStringLiteral("logic_") + name, name, note, style, code, {}});
  }

  QList<LogicPage> pages() { return f.ctx()->settings->logicPages(); }

  static QString details(TapRow* card) { return card->findChild<QLabel*>("cardDetails")->text(); }

  // Fills the page dialog and saves it.
  static void save(LogicPageDialog* dialog, const QString& name, LogicStyle style) {
    dialog->nameField()->setText(name);
    // The style's number is stored with its entry, so the choice depends neither on the order of
    // the entries nor on the language.
    dialog->styleBox()->setCurrentIndex(dialog->styleBox()->findData(int(style)));
    dialog->accept();
  }

  AppFixture f;
};

}  // namespace

TEST_F(LogicScreenTest, CardsShowStyleCountAndNoteAndFilterByNameNoteOrCode) {
  addPage("Pumpen", LogicStyle::st, "Halle 2", "a;\nb;\n");
  addPage("Lüftung", LogicStyle::kop);
  addPage("", LogicStyle::awl);
  addPage("Kälte", LogicStyle::kop);
  LogicScreen* screen = open();
  ASSERT_EQ(screen->cards().size(), 4);
  // Two line ends count as two lines: the last one starts no third.
  EXPECT_EQ(details(screen->cards()[0]), "ST · Structured Text  ·  2 Zeilen\nHalle 2");
  EXPECT_EQ(details(screen->cards()[1]), "KOP · Kontaktplan  ·  0 Netzwerke");
  EXPECT_EQ(details(screen->cards()[2]), "AWL · Anweisungsliste  ·  kein Code");
  EXPECT_EQ(screen->cards()[2]->findChild<QLabel*>("cardName")->text(), "(unbenannt)");
  EXPECT_EQ(screen->cards()[0]->findChild<QLabel*>("styleCode")->text(), "ST");

  screen->setFilterText("kop");
  // Positions count in the full list, not among the shown cards: Lüftung is 1 and Kälte 3, both
  // found by their style code.
  EXPECT_EQ(screen->shownPositions(), (QList<int>{1, 3}));
  screen->setFilterText("HALLE");
  EXPECT_EQ(screen->shownPositions(), (QList<int>{0}));
  screen->setFilterText("xyz");
  EXPECT_TRUE(screen->cards().isEmpty());
  // The empty label is for a list without pages, not for a filter without matches.
  EXPECT_FALSE(screen->emptyLabel()->isVisible());

  screen->setFilterText("kop");
  // Card 1 of the filtered list is page 3. Taking the card's index for the page's would open
  // Lüftung instead of Kälte.
  QTest::mouseClick(screen->cards()[1], Qt::LeftButton);
  auto* detail = qobject_cast<LogicDetailScreen*>(f.window()->currentScreen());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->title(), "Kälte");
}

TEST_F(LogicScreenTest, FilterTextIsRemembered) {
  addPage("Pumpen", LogicStyle::st);
  addPage("Kälte", LogicStyle::st);
  LogicScreen* screen = open();
  screen->filterField()->findChild<QLineEdit*>()->setText("käl");
  f.window()->pop();
  // A new screen in the same session, so the text can only come from what was kept of the first
  // one.
  LogicScreen* again = open();
  WAIT_EQ(again->shownPositions(), (QList<int>{1}));
}

TEST_F(LogicScreenTest, NewPageWithABlankNameIsCalledLogicInTheLanguageShown) {
  LogicScreen* screen = open();
  ASSERT_TRUE(screen->addButton()->isVisible());
  LogicPageDialog* dialog = screen->openPageDialog(std::nullopt);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Neue Logik");
  EXPECT_EQ(dialog->styleBox()->currentText(), "ST — Structured Text");
  EXPECT_EQ(dialog->styleBox()->count(), 6);
  dialog->nameField()->setText("   ");
  dialog->noteField()->setPlainText("  Notiz  ");
  dialog->accept();
  ASSERT_EQ(pages().size(), 1);
  EXPECT_TRUE(pages()[0].id.startsWith("logic_"));
  EXPECT_EQ(pages()[0].name, "Logik");
  EXPECT_EQ(pages()[0].note, "Notiz");
  EXPECT_EQ(pages()[0].style, LogicStyle::st);
  EXPECT_TRUE(pages()[0].networks.isEmpty());

  // The language changes while the screen is open: the default name follows the language at the
  // time of saving, and the cards have to be rewritten as well.
  f.ctx()->settings->setLocale("en");
  save(screen->openPageDialog(std::nullopt), "", LogicStyle::fup);
  EXPECT_EQ(pages()[1].name, "Logic");
  ASSERT_EQ(pages()[1].networks.size(), 1);
  EXPECT_TRUE(pages()[1].networks[0].id.startsWith("nw_"));
  // Counts agree with their number, in English too; the style reads English.
  EXPECT_EQ(details(screen->cards()[1]), "FUP · Function Block Diagram  ·  1 network");
  EXPECT_EQ(details(screen->cards()[0]), "ST · Structured Text  ·  no code\nNotiz");
  f.ctx()->settings->setLocale("de");
}

TEST_F(LogicScreenTest, ChangingAPageToLadderKeepsItsCodeAndAddsANetwork) {
  addPage("Motor", LogicStyle::st, {}, "x := 1;\n");
  LogicScreen* screen = open();
  screen->cards()[0]->findChild<QToolButton*>("propertiesButton")->click();
  auto* dialog = screen->findChild<LogicPageDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Logik bearbeiten");
  EXPECT_EQ(dialog->nameField()->text(), "Motor");
  save(dialog, " Motor 2 ", LogicStyle::kop);
  ASSERT_EQ(pages().size(), 1);
  // The id stays although it was built from the old name: renaming a page does not change its
  // identity.
  EXPECT_EQ(pages()[0].id, "logic_Motor");
  EXPECT_EQ(pages()[0].name, "Motor 2");
  EXPECT_EQ(pages()[0].style, LogicStyle::kop);
  EXPECT_EQ(pages()[0].code, "x := 1;\n");
  ASSERT_EQ(pages()[0].networks.size(), 1);
  EXPECT_EQ(details(screen->cards()[0]), "KOP · Kontaktplan  ·  1 Netzwerk");
}

TEST_F(LogicScreenTest, CopyKeepsNetworksUnderANewIdAndDeleteRemoves) {
  LogicPage pumps{QStringLiteral("logic_7"), QStringLiteral("Pumpen"), {}, LogicStyle::kop, {}, {}};
  LogicNetwork network(QStringLiteral("nw_1"));
  network.branches[0].blocks.append({QStringLiteral("b_1"), LogicBlockType::contactNO, "Start", {}});
  // Appending copies the network, so its block has to be in it by now.
  pumps.networks.append(network);
  f.ctx()->settings->logicPages().add(pumps);
  LogicScreen* screen = open();
  screen->cards()[0]->findChild<QToolButton*>("copyButton")->click();
  ASSERT_EQ(pages().size(), 2);
  const LogicPage copy = pages()[1];
  EXPECT_EQ(copy.name, "Pumpen (Kopie)");
  EXPECT_TRUE(copy.id.startsWith("logic_7_"));
  EXPECT_EQ(copy.networks, pumps.networks);

  // Takes effect without a question, and the copy moves up to position 0.
  screen->cards()[0]->findChild<QToolButton*>("deleteButton")->click();
  ASSERT_EQ(pages().size(), 1);
  EXPECT_EQ(pages()[0].id, copy.id);
  EXPECT_EQ(screen->cards().size(), 1);
}

TEST_F(LogicScreenTest, TechnicianOnlyOpensPages) {
  addPage("Pumpen", LogicStyle::st);
  LogicScreen* screen = open(QStringLiteral("monteur"));
  EXPECT_FALSE(screen->addButton()->isVisible());
  // The right is checked in openPageDialog itself, not only by leaving out buttons, for a new page
  // and for an existing one.
  EXPECT_EQ(screen->openPageDialog(std::nullopt), nullptr);
  EXPECT_EQ(screen->openPageDialog(0), nullptr);
  TapRow* card = screen->cards()[0];
  // The buttons do not exist on a technician's card; one that was merely hidden would still be
  // found.
  for (const char* name : {"propertiesButton", "copyButton", "deleteButton"})
    EXPECT_FALSE(card->findChild<QToolButton*>(name)) << name;
  QTest::mouseClick(card, Qt::LeftButton);
  EXPECT_TRUE(qobject_cast<LogicDetailScreen*>(f.window()->currentScreen()));
}
