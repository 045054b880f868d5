// The HVAC components screen against the simulated controller: the cards' texts, switching with
// its audit entries (also after the screen was left), refused values, the connect-first message,
// and the technician who only looks.

#include "ui/screens/hvac/hvac_screen.h"
#include "core/store/settings_service.h"
#include "panel_fixture.h"
#include "ui/screens/hvac/hvac_card.h"
#include "ui/screens/hvac/hvac_dialog.h"
#include "ui/theme/icons.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using velmora::testing::PanelTest;

namespace {

// The tests drive the HVAC screen through its cards and dialog, then read the effects back from
// the action log, the controller's tags, the shown message and the settings store. This helper
// builds the stored form of one component, which four of the five tests add by way of
// addComponents(). A test opens the screen first and fills the store afterwards, so the cards have
// to follow the store. Switching also needs connectLink() before the click, and the log entry
// follows only once the write has completed.
HvacSymbol component(const QString& id, const QString& tag, DataType type, double on, double off,
                     HvacIcon icon = HvacIcon::pump) {
  HvacSymbol symbol;
  symbol.id = id;
  symbol.label = QStringLiteral("Komponente ") + id;
  symbol.tag = tag;
  symbol.dataType = type;
  symbol.onValue = on;
  symbol.offValue = off;
  symbol.icon = icon;
  return symbol;
}

class HvacScreenTest : public PanelTest {
 protected:
  // The four cover a whole number on an integer tag, a fraction on a real tag, a fraction an
  // integer tag cannot hold, and a component without a tag. A card's position is its id minus one,
  // so card 2 is the one on Count.
  void addComponents() {
    ctx()->settings->hvac().add(
        {component(QStringLiteral("1"), QStringLiteral("Level"), DataType::integer, 100, 0),
         component(QStringLiteral("2"), QStringLiteral("Temp"), DataType::real, 2.5, 0),
         component(QStringLiteral("3"), QStringLiteral("Count"), DataType::integer, 2.5, 0),
         component(QStringLiteral("4"), QString(), DataType::boolean, 1, 0)});
  }
  // The position must exist, so the store has to be filled before a card is asked for.
  HvacCard* card(HvacScreen* screen, int i) { return screen->cards().at(i); }
};

}  // namespace

TEST_F(HvacScreenTest, CardsShowTagTypeKindAndValues) {
  auto* screen = open<HvacScreen>(QStringLiteral("admin"));
  ctx()->settings->setLocale(QStringLiteral("en"));
  addComponents();
  EXPECT_EQ(card(screen, 1)->infoLabel()->text(),
            QStringLiteral("Temp  ·  REAL  ·  Pump  ·  ON / TRUE=2.5 / OFF / FALSE=0"));
  // An empty tag is shown as a dash, so the line keeps its four parts.
  EXPECT_EQ(card(screen, 3)->infoLabel()->text(),
            QStringLiteral("—  ·  BOOL  ·  Pump  ·  ON / TRUE=1 / OFF / FALSE=0"));
  EXPECT_EQ(card(screen, 0)->icon()->iconName(), QStringLiteral("water"));
  ctx()->settings->setLocale(QStringLiteral("de"));
  // The card already exists when the language changes, so its text has to be rebuilt; the wait
  // allows for that happening after setLocale() returns.
  WAIT_EQ(card(screen, 1)->infoLabel()->text(),
          QStringLiteral("Temp  ·  REAL  ·  Pumpe  ·  EIN / TRUE=2.5 / AUS / FALSE=0"));
}

TEST_F(HvacScreenTest, SwitchesWithTheTypesRulesAndRecordsEvenAfterTheScreenIsLeft) {
  auto* screen = open<HvacScreen>();
  addComponents();
  connectLink();
  card(screen, 0)->onButton()->click();
  // The entry marks the end of the write, so the tag is read back only after this wait.
  WAIT_EQ(actions(), QStringList{QStringLiteral("hvac_on")});
  // The log gives its newest entry first. The value is stored as a double, hence 100.0 even for an
  // integer tag.
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("Komponente 1 = 100.0 → Level"));
  EXPECT_EQ(valueOf(QStringLiteral("Level"), DataType::integer), PlcValue(qint64{100}));
  card(screen, 1)->onButton()->click();
  WAIT_EQ(actions().size(), 2);
  EXPECT_EQ(valueOf(QStringLiteral("Temp"), DataType::real), PlcValue(2.5));

  // 2.5 on an integer tag is refused, never truncated to 2.
  card(screen, 2)->onButton()->click();
  EXPECT_TRUE(card(screen, 2)->refusalLabel()->isVisible());
  // 7 is what the tag held before the click, so nothing was written.
  EXPECT_EQ(valueOf(QStringLiteral("Count"), DataType::doubleInt), PlcValue(qint64{7}));
  EXPECT_EQ(actions().size(), 2);

  // The entry of a write still under way when the screen closes is written when it completes.
  card(screen, 0)->offButton()->click();
  // No event loop runs between the click and this pop, so the write's completion is handled after
  // the screen has been left.
  app().window()->pop();
  WAIT_EQ(actions().size(), 3);
  EXPECT_EQ(actions().first(), QStringLiteral("hvac_off"));
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("Komponente 1 = 0.0 → Level"));
  EXPECT_EQ(valueOf(QStringLiteral("Level"), DataType::integer), PlcValue(qint64{0}));
}

TEST_F(HvacScreenTest, WhileDisconnectedOnlyAsksToConnectFirst) {
  auto* screen = open<HvacScreen>();
  addComponents();
  card(screen, 0)->onButton()->click();
  EXPECT_EQ(message(), QStringLiteral("Zuerst verbinden (IP & Slot unter Verbindung setzen)."));
  connectLink();
  card(screen, 3)->onButton()->click();  // no tag
  // With the link up, the component without a tag must still leave this message standing.
  EXPECT_EQ(message(), QStringLiteral("Zuerst verbinden (IP & Slot unter Verbindung setzen)."));
  // Delivers what the clicks may have queued, so that a late entry would show in the check below.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(actions().isEmpty());
}

TEST_F(HvacScreenTest, TechniciansSeeTheListButSwitchNothing) {
  auto* screen = open<HvacScreen>(QStringLiteral("monteur"));
  addComponents();
  connectLink();
  EXPECT_FALSE(screen->addButton()->isVisible());
  for (HvacCard* each : screen->cards())
    for (QToolButton* button :
         {each->onButton(), each->offButton(), each->editButton(), each->deleteButton()})
      EXPECT_FALSE(button->isEnabled());
  // Goes past the disabled buttons, so switchComponent() itself has to check the role.
  screen->switchComponent(card(screen, 0), true);
  // An entry that must not come gives nothing to wait for, so a short fixed time is allowed for
  // it.
  QTest::qWait(50);
  EXPECT_TRUE(actions().isEmpty());
  EXPECT_EQ(screen->openEditor(QStringLiteral("1")), nullptr);
}

TEST_F(HvacScreenTest, TheDialogTakesEmptyValuesAsDefaultsAndRefusesWhatTheTypeCannotHold) {
  auto* screen = open<HvacScreen>();
  // Without an id the editor starts a new component, filled with the defaults checked below.
  HvacDialog* dialog = screen->openEditor(std::nullopt);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->onField()->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog->offField()->text(), QStringLiteral("0"));
  EXPECT_EQ(dialog->typeChoice()->currentText(), QStringLiteral("BOOL"));
  dialog->labelField()->setText(QStringLiteral("Zuluft"));
  // Relies on the choice listing the icons in the order of the enum.
  dialog->iconChoice()->setCurrentIndex(int(HvacIcon::damper));
  dialog->onField()->setText(QStringLiteral("an"));
  EXPECT_FALSE(dialog->saveButton()->isEnabled());  // not a number
  dialog->onField()->setText(QStringLiteral("2,5"));
  EXPECT_FALSE(dialog->saveButton()->isEnabled());  // BOOL takes 0 or 1
  // Only the type changes here; the typed 2,5 stays and is judged again under each type's rule.
  dialog->typeChoice()->setCurrentIndex(dialog->typeChoice()->findData(QStringLiteral("INT")));
  EXPECT_FALSE(dialog->saveButton()->isEnabled());  // not a whole number
  dialog->typeChoice()->setCurrentIndex(dialog->typeChoice()->findData(QStringLiteral("REAL")));
  EXPECT_TRUE(dialog->saveButton()->isEnabled());
  // An empty field is saved as its default, here 0 for the off value.
  dialog->offField()->clear();
  dialog->saveButton()->click();

  ASSERT_EQ(ctx()->settings->hvac().size(), 1);
  const HvacSymbol saved = ctx()->settings->hvac().at(0);
  EXPECT_EQ(saved.label, QStringLiteral("Zuluft"));
  EXPECT_EQ(saved.icon, HvacIcon::damper);
  EXPECT_EQ(saved.dataType, DataType::real);
  EXPECT_EQ(saved.onValue, 2.5);
  EXPECT_EQ(saved.offValue, 0.0);
  EXPECT_EQ(card(screen, 0)->icon()->iconName(), QStringLiteral("view_week"));
}
