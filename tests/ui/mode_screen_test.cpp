// The hand/auto mode screen against the simulated controller: the active mode as read, the buttons'
// captions and colours, writes with their audit entries, refused mode values, and the technician's
// rights.

#include "ui/screens/modes/mode_screen.h"
#include "core/store/settings_service.h"
#include "panel_fixture.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/modes/mode_button.h"
#include "ui/screens/modes/mode_card.h"
#include "ui/screens/modes/mode_dialog.h"
#include "ui/theme/theme.h"
#include "ui/widgets/read_failure.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using velmora::testing::PanelTest;

namespace {

// Follows a mode from its settings record to a button, a write to the simulated controller and an
// audit entry. The records made here go into the settings while the screen is open, and the screen
// turns them into cards in the same order: 0 is a DINT, 1 a REAL released to technicians, 2 a tag
// that cannot be read. Values arrive only after connectLink() and in their own time, so tests wait
// for them, whereas changes to the settings show on the cards at once. The label built from the
// tag comes back in the audit details.
ModeTag selector(const QString& id, const QString& tag, DataType type, const QList<ModeOption>& modes,
                 bool technician = false) {
  ModeTag record;
  record.id = id;
  record.label = QStringLiteral("Steuerung ") + tag;
  record.tag = tag;
  record.dataType = type;
  record.modes = modes;
  record.technicianWritable = technician;
  return record;
}

// 32 and 2 fit both types, 0.5 only a REAL. The simulated Mode tag starts at 2 and ModeReal at
// 2.00005, so HAND is the active mode on both at first.
const QList<ModeOption> kModes = {
    {QStringLiteral("AUTO"), qint64{32}}, {QStringLiteral("HAND"), qint64{2}}, {QStringLiteral("HALB"), 0.5}};

class ModeScreenTest : public PanelTest {
 protected:
  // Replaces whatever the settings hold, so positions and ids are known: card 0 has id 1, the id
  // the editor is opened with.
  void addSelectors() {
    ctx()->settings->modeTags().replaceAll(
        {selector(QStringLiteral("1"), QStringLiteral("Mode"), DataType::doubleInt, kModes),
         selector(QStringLiteral("2"), QStringLiteral("ModeReal"), DataType::real, kModes, true),
         selector(QStringLiteral("3"), QStringLiteral("Offline"), DataType::real, kModes)});
  }
  // Asks the screen anew on each call, so no card pointer has to outlive a change to the list.
  ModeCard* card(ModeScreen* screen, int i) { return screen->cards().at(i); }
};

}  // namespace

TEST_F(ModeScreenTest, MarksTheModeTheTagHoldsAndCaptionsEachMode) {
  auto* screen = open<ModeScreen>();
  addSelectors();
  ModeCard* dint = card(screen, 0);
  ASSERT_EQ(dint->modeButtons().size(), 3);
  EXPECT_EQ(dint->modeButtons()[0]->text(), QStringLiteral("AUTO  (32)"));
  EXPECT_EQ(dint->modeButtons()[2]->text(), QStringLiteral("HALB  (0.5)"));
  EXPECT_EQ(dint->activeLabel()->text(), QStringLiteral("---"));
  EXPECT_EQ(dint->valueLabel()->text(), QStringLiteral("(--)"));
  for (ModeButton* button : dint->modeButtons()) EXPECT_FALSE(button->isEnabled());  // not connected

  connectLink();
  WAIT_EQ(dint->activeLabel()->text(), QStringLiteral("HAND"));
  EXPECT_EQ(dint->valueLabel()->text(), QStringLiteral("(2)"));
  WAIT_EQ(card(screen, 1)->activeLabel()->text(), QStringLiteral("HAND"));  // 2.00005 within 1e-4 of 2
  // A tag that cannot be read shows the failure text in place of its value and marks no mode.
  WAIT_EQ(card(screen, 2)->valueLabel()->text(), read_failure::text());
  EXPECT_EQ(card(screen, 2)->activeLabel()->text(), QStringLiteral("---"));
  // The active mode's button is full, the others dimmed.
  EXPECT_TRUE(dint->modeButtons()[1]->isActive());
  EXPECT_EQ(dint->modeButtons()[1]->fill(), theme::modeColour(1));
  EXPECT_FALSE(dint->modeButtons()[0]->isActive());
  // 0.75 is the share for a button that can be pressed but is not active; a disabled one gets
  // 0.55, as the next test expects.
  EXPECT_EQ(dint->modeButtons()[0]->fill(), theme::withAlpha(theme::modeColour(0), 0.75));

  // Disconnected: the buttons are disabled and the card keeps its last value.
  ctx()->eip->disconnect();
  // Checked without waiting: the loss of the link reaches the buttons within the call.
  EXPECT_FALSE(dint->modeButtons()[0]->isEnabled());
  EXPECT_EQ(dint->activeLabel()->text(), QStringLiteral("HAND"));
}

TEST_F(ModeScreenTest, ModeButtonsTakeThePaletteByPositionAndWrapAfterEight) {
  auto* screen = open<ModeScreen>();
  QList<ModeOption> nine;
  for (int i = 0; i < 9; ++i) nine.append({QStringLiteral("M%1").arg(i), qint64{i}});
  ctx()->settings->modeTags().replaceAll(
      {selector(QStringLiteral("1"), QStringLiteral("Mode"), DataType::doubleInt, nine)});
  const QList<ModeButton*> buttons = card(screen, 0)->modeButtons();
  ASSERT_EQ(buttons.size(), 9);
  // There is no link in this test, so every button has the disabled share of its colour.
  const auto fill = [](int i) { return theme::withAlpha(theme::modeColour(i), 0.55); };  // disabled
  EXPECT_EQ(buttons[0]->fill(), fill(0));
  EXPECT_EQ(buttons[1]->fill(), fill(1));
  // The ninth button starts the palette again: position 8 of eight colours is colour 0.
  EXPECT_EQ(buttons[8]->fill(), fill(0));
  EXPECT_EQ(theme::modeColour(8), theme::modeColour(0));
  EXPECT_NE(theme::modeColour(7), theme::modeColour(0));
}

TEST_F(ModeScreenTest, WritesTheModesValueRefusesWhatTheTagCannotHoldAndRecordsTheWrite) {
  auto* screen = open<ModeScreen>();
  addSelectors();
  connectLink();
  ModeCard* dint = card(screen, 0);
  // Waiting for HAND first makes sure that AUTO below comes from the write and not from the first
  // read.
  WAIT_EQ(dint->activeLabel()->text(), QStringLiteral("HAND"));
  dint->modeButtons()[0]->click();
  WAIT_EQ(dint->activeLabel()->text(), QStringLiteral("AUTO"));
  // Reads the controller directly, so the card's label is not the only proof of the write.
  EXPECT_EQ(valueOf(QStringLiteral("Mode"), DataType::doubleInt), PlcValue(qint64{32}));
  ASSERT_EQ(actions(), QStringList{QStringLiteral("mode_write")});
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("Steuerung Mode (AUTO=32) → Mode"));

  // 0.5 on a DINT is refused, never truncated to 0; the record stays as it is.
  dint->modeButtons()[2]->click();
  // No wait is needed: the refusal shows within the click, and the tag below still holds 32.
  EXPECT_TRUE(dint->refusalLabel()->isVisible());
  EXPECT_TRUE(dint->refusalLabel()->text().contains(QStringLiteral("0.5")));
  EXPECT_EQ(valueOf(QStringLiteral("Mode"), DataType::doubleInt), PlcValue(qint64{32}));
  EXPECT_EQ(actions().size(), 1);
  EXPECT_EQ(ctx()->settings->modeTags().at(0).modes, kModes);

  // On a REAL selector the same mode is a value like any other.
  card(screen, 1)->modeButtons()[2]->click();
  WAIT_EQ(card(screen, 1)->activeLabel()->text(), QStringLiteral("HALB"));
  EXPECT_EQ(ctx()->actionLog->entries().first().detail,
            QStringLiteral("Steuerung ModeReal (HALB=0.5) → ModeReal"));
}

TEST_F(ModeScreenTest, EveryoneAddsButTechniciansSwitchOnlyReleasedSelectorsAndEditNothing) {
  auto* screen = open<ModeScreen>(QStringLiteral("monteur"));
  addSelectors();
  connectLink();
  EXPECT_TRUE(screen->addButton()->isVisible());
  screen->addButton()->click();
  ASSERT_EQ(ctx()->settings->modeTags().size(), 4);
  // The number counts the new selector in: three were there, so this is the fourth.
  EXPECT_EQ(ctx()->settings->modeTags().at(3).label, QStringLiteral("Steuerung 4"));
  EXPECT_EQ(ctx()->settings->modeTags().at(3).modes, ModeTag::defaultModes());

  EXPECT_FALSE(card(screen, 0)->editButton()->isEnabled());
  EXPECT_FALSE(card(screen, 0)->deleteButton()->isEnabled());
  EXPECT_FALSE(card(screen, 0)->modeButtons()[0]->isEnabled());
  EXPECT_TRUE(card(screen, 1)->modeButtons()[0]->isEnabled());
  // Goes around the disabled button: the screen itself has to refuse as well. The empty log also
  // shows that adding a selector is not recorded.
  screen->choose(card(screen, 0), 0);
  EXPECT_TRUE(actions().isEmpty());
  EXPECT_EQ(screen->openEditor(QStringLiteral("1")), nullptr);
}

TEST_F(ModeScreenTest, TheDialogEditsModesAndKeepsSaveDisabledForValuesTheTypeCannotHold) {
  auto* screen = open<ModeScreen>();
  addSelectors();
  ModeDialog* dialog = screen->openEditor(QStringLiteral("1"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->rows().size(), 3);
  EXPECT_EQ(dialog->rows()[2].value->text(), QStringLiteral("0.5"));
  EXPECT_FALSE(dialog->saveButton()->isEnabled());  // 0.5 on a DINT
  // The row with its reason keeps its fields and its button on one line.
  QTest::qWaitForWindowExposed(dialog);
  // Carries out the layout requests still queued, so the positions below are final.
  QCoreApplication::sendPostedEvents();
  const ModeDialog::Row& refused = dialog->rows()[2];
  // Mapped to the row's widget, since plain y values compare only between widgets with the same
  // parent.
  const int top = refused.value->mapTo(refused.widget, QPoint()).y();
  EXPECT_EQ(refused.label->mapTo(refused.widget, QPoint()).y(), top);
  // The button may start up to half a field's height lower: with a field 30 high, 15 passes, while
  // a button pushed under the field fails.
  EXPECT_LE(refused.remove->mapTo(refused.widget, QPoint()).y(), top + refused.value->height() / 2);
  // What remains, 32 and 2, fits a DINT, so Save is released.
  dialog->rows()[2].remove->click();
  WAIT_EQ(dialog->saveButton()->isEnabled(), true);
  ASSERT_EQ(dialog->rows().size(), 2);

  dialog->addModeButton()->click();
  ASSERT_EQ(dialog->rows().size(), 3);
  EXPECT_EQ(dialog->rows()[2].label->text(), QStringLiteral("Modus 3"));
  EXPECT_EQ(dialog->rows()[2].value->text(), QStringLiteral("0"));
  // An empty value means 0; a text that is no number says why and Save waits.
  dialog->rows()[1].value->clear();
  EXPECT_TRUE(dialog->saveButton()->isEnabled());
  dialog->rows()[1].value->setText(QStringLiteral("abc"));
  EXPECT_FALSE(dialog->saveButton()->isEnabled());
  // Index 1 is the reason of the row just changed.
  EXPECT_FALSE(dialog->findChildren<QLabel*>(QStringLiteral("modeValueReason")).at(1)->text().isEmpty());
  dialog->rows()[1].value->clear();
  // A name left empty is filled from the row's position: the third row is saved as Modus 3.
  dialog->rows()[2].label->clear();
  // A comma serves as the decimal point: this is 1.5, a number, but not one a DINT can hold.
  dialog->rows()[2].value->setText(QStringLiteral("1,5"));
  EXPECT_FALSE(dialog->saveButton()->isEnabled());
  // Changing the type checks the rows again: 1.5 fits a REAL, so Save is released without another
  // edit.
  dialog->typeChoice()->setCurrentIndex(dialog->typeChoice()->findData(QStringLiteral("REAL")));
  EXPECT_TRUE(dialog->saveButton()->isEnabled());
  dialog->saveButton()->click();

  const ModeTag saved = ctx()->settings->modeTags().at(0);
  EXPECT_EQ(saved.id, QStringLiteral("1"));
  EXPECT_EQ(saved.dataType, DataType::real);
  ASSERT_EQ(saved.modes.size(), 3);
  EXPECT_EQ(saved.modes[2].label, QStringLiteral("Modus 3"));
  EXPECT_EQ(saved.modes[2].value, ModeValue(1.5));
  EXPECT_EQ(saved.modes[0].value, ModeValue(32.0));  // a REAL selector keeps reals
  EXPECT_EQ(saved.modes[1].value, ModeValue(0.0));
  // The card is the same one, with the new buttons.
  EXPECT_EQ(card(screen, 0)->modeButtons().size(), 3);
  EXPECT_EQ(card(screen, 0)->modeButtons()[2]->text(), QStringLiteral("Modus 3  (1.5)"));

  // The last row cannot be removed.
  ModeDialog* again = screen->openEditor(QStringLiteral("2"));
  while (again->rows().size() > 1) again->rows().last().remove->click();
  EXPECT_FALSE(again->rows().first().remove->isEnabled());
  // Closes the dialog without saving the removals.
  again->reject();
}
