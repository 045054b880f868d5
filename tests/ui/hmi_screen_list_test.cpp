// The list of HMI screens: filtering by name with the full-list position kept, create, copy and
// delete for programmers, and the technician's read-only view.

#include "ui/screens/hmi/hmi_screen_list.h"
#include "core/store/filter_store.h"
#include "support/app_fixture.h"
#include "ui/screens/hmi/hmi_editor_screen.h"
#include "ui/widgets/name_dialog.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/tap_row.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

HmiWidget widgetWithId(const QString& id) {
  HmiWidget widget;
  widget.id = id;
  return widget;
}

class HmiScreenListTest : public ::testing::Test {
 protected:
  // The user argument counts only when nobody is signed in yet, so a second open() in one test
  // keeps the first user. The window is shown first because isVisible() on a child stays false
  // while its window is hidden.
  HmiScreenList* open(const QString& user = QStringLiteral("admin")) {
    if (!f.ctx()->auth->currentUser()) f.signIn(user);
    f.window()->show();
    auto* list = new HmiScreenList(f.ctx());
    return f.show(list);
  }

  // The id is built from the name, so names must differ within a test for ids to differ. Element
  // ids count up from w_0.
  void addScreen(const QString& name, int elements = 0) {
    HmiScreen screen{QStringLiteral("hmi_") + name, name, {}};
    for (int i = 0; i < elements; ++i) screen.widgets.append(widgetWithId(QStringLiteral("w_%1").arg(i)));
    f.ctx()->settings->hmiScreens().add(screen);
  }

  // Reads the stored screens rather than the cards, so it gives the full order even while a filter
  // is set.
  QStringList names() {
    QStringList list;
    for (const HmiScreen& screen : f.ctx()->settings->hmiScreens()) list.append(screen.name);
    return list;
  }

  // Takes the full text because text() holds the shortened form once the label is elided.
  static QString cardTitle(TapRow* card) { return card->findChild<ElidedLabel*>("cardName")->fullText(); }

  AppFixture f;
};

}  // namespace

TEST_F(HmiScreenListTest, FilterIgnoresCaseAndCardsOpenTheirPositionInTheFullList) {
  addScreen("Lüftung", 2);
  addScreen("Pumpen", 3);
  addScreen("Kälte");
  addScreen("Pumpstation");
  HmiScreenList* list = open();
  EXPECT_EQ(list->shownPositions(), (QList<int>{0, 1, 2, 3}));
  list->setFilterText("PUMP");
  EXPECT_EQ(list->shownPositions(), (QList<int>{1, 3}));
  EXPECT_EQ(cardTitle(list->cards()[0]), "Pumpen");
  EXPECT_EQ(list->cards()[0]->findChild<QLabel*>("cardDetails")->text(), "3 Elemente");
  list->setFilterText("xyz");
  EXPECT_TRUE(list->cards().isEmpty());
  EXPECT_FALSE(list->emptyLabel()->isVisible());  // screens exist, none matches

  list->setFilterText("pump");
  // With "pump" set, card 1 is Pumpstation, which has position 3 in the full list. Opening by card
  // index instead would bring up Pumpen.
  QTest::mouseClick(list->cards()[1], Qt::LeftButton);
  auto* editor = qobject_cast<HmiEditorScreen*>(f.window()->currentScreen());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->position(), 3);
  EXPECT_EQ(editor->title(), "Pumpstation");
}

TEST_F(HmiScreenListTest, FilterTextIsRemembered) {
  addScreen("Pumpen");
  addScreen("Kälte");
  HmiScreenList* list = open();
  // Typing goes through the inner line edit instead of setFilterText(), so the way from the field
  // to the stored filter is covered.
  list->filterField()->findChild<QLineEdit*>()->setText("käl");
  EXPECT_EQ(f.ctx()->filters->get("hmi.search"), "käl");
  f.window()->pop();
  HmiScreenList* again = open();
  // Nothing sets a filter on this second list, so showing position 1 (Kälte) alone must come from
  // the stored "käl".
  WAIT_EQ(again->shownPositions(), (QList<int>{1}));
}

TEST_F(HmiScreenListTest, ProgrammerCreatesCopiesAndDeletes) {
  HmiScreenList* list = open();
  ASSERT_TRUE(list->addButton()->isVisible());
  NameDialog* dialog = list->openCreate();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Neues HMI-Bild");
  // Accepting a name of blanks still creates a screen, under the default name "HMI-Bild". The
  // create() call below gets a name with blanks around it and stores "Halle 1".
  QTest::keyClicks(dialog->nameField(), "   ");
  dialog->accept();
  list->create("  Halle 1 ");
  EXPECT_EQ(names(), (QStringList{"HMI-Bild", "Halle 1"}));
  EXPECT_TRUE(f.ctx()->settings->hmiScreens()[0].id.startsWith("hmi_"));

  // This is a local copy, so the two elements reach the store only through updateAt().
  HmiScreen halle = f.ctx()->settings->hmiScreens()[1];
  halle.widgets = {widgetWithId(QStringLiteral("w_1")), widgetWithId(QStringLiteral("w_2"))};
  f.ctx()->settings->hmiScreens().updateAt(1, halle);
  // The copy lands at position 2, which is why copyScreen(2) then copies the copy.
  list->cards()[1]->findChild<QToolButton*>("copyButton")->click();
  list->copyScreen(2);  // a copy of the copy gets the word twice
  EXPECT_EQ(names(), (QStringList{"HMI-Bild", "Halle 1", "Halle 1 (Kopie)", "Halle 1 (Kopie) (Kopie)"}));
  const HmiScreen copy = f.ctx()->settings->hmiScreens()[2];
  // Copies extend the ids of their source, for the screen and for its elements, so w_1 becomes
  // w_1_ plus a suffix and does not clash with the original.
  EXPECT_TRUE(copy.id.startsWith(halle.id + "_"));
  ASSERT_EQ(copy.widgets.size(), 2);
  EXPECT_TRUE(copy.widgets[0].id.startsWith("w_1_"));

  list->cards()[0]->findChild<QToolButton*>("deleteButton")->click();
  EXPECT_EQ(names().first(), "Halle 1");
  EXPECT_EQ(list->cards().size(), 3);
}

TEST_F(HmiScreenListTest, TechnicianOnlyOpensScreens) {
  addScreen("Pumpen", 1);
  HmiScreenList* list = open(QStringLiteral("monteur"));
  EXPECT_FALSE(list->addButton()->isVisible());
  // Hiding the button is not enough: openCreate() itself must refuse a technician and return null.
  EXPECT_EQ(list->openCreate(), nullptr);
  TapRow* card = list->cards()[0];
  // findChild() also finds hidden widgets, so a null result means the button was not created at
  // all.
  EXPECT_FALSE(card->findChild<QToolButton*>("copyButton"));
  EXPECT_FALSE(card->findChild<QToolButton*>("deleteButton"));
  QTest::mouseClick(card, Qt::LeftButton);
  EXPECT_TRUE(qobject_cast<HmiEditorScreen*>(f.window()->currentScreen()));
}

TEST_F(HmiScreenListTest, ALongNameEndsInAnEllipsisAndKeepsTheButtonsInView) {
  const QString name = QStringLiteral("Lüftungszentrale ") + QString(120, u'W');
  addScreen(name);
  // The size is set before the list opens, so the card is laid out against a known width that the
  // 120 wide letters overflow.
  f.window()->resize(1024, 700);
  HmiScreenList* list = open();
  TapRow* card = list->cards().first();
  auto* title = card->findChild<ElidedLabel*>("cardName");
  ASSERT_TRUE(QTest::qWaitFor([&] { return title->elided(); }));
  EXPECT_TRUE(title->text().endsWith(u'…'));
  EXPECT_EQ(title->toolTip(), name);  // the whole name on hover
  const QList<QToolButton*> buttons = card->findChildren<QToolButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  for (QToolButton* button : buttons) {
    // Maps the button's corner into window coordinates, so its whole rectangle can be compared
    // with the window's own, which starts at (0, 0).
    const QRect shown(button->mapTo(f.window(), QPoint()), button->size());
    EXPECT_TRUE(f.window()->rect().contains(shown)) << button->objectName().toStdString();
  }
  // A card that grew with its name would make the list scroll sideways; no scroll bar means the
  // title gave way instead.
  EXPECT_FALSE(list->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
}
