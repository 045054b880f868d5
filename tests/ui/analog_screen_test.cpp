// The analog signals screen against the simulated controller: values as read, writes with their
// number rules and audit entries, the "cannot read" look, the technician's rights, the poll that
// runs only while the screen is shown, and cards that keep what the user typed.

#include "ui/screens/analog/analog_screen.h"
#include "core/graphs/data_logger.h"
#include "core/store/filter_store.h"
#include "core/store/settings_service.h"
#include "panel_fixture.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/analog/analog_card.h"
#include "ui/screens/analog/analog_dialog.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/read_failure.h"
#include "ui/widgets/toggle_switch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using velmora::testing::PanelTest;

namespace {

// The label is built from the tag, so "Temp" becomes "Signal Temp". The expected series name and
// audit detail further down rely on that form, as they do on the fixed unit.
AnalogTag analog(const QString& id, const QString& tag, DataType type, bool technician = false) {
  AnalogTag record;
  record.id = id;
  record.label = QStringLiteral("Signal ") + tag;
  record.tag = tag;
  record.type = type;
  record.unit = QStringLiteral("°C");
  record.technicianWritable = technician;
  return record;
}

class AnalogScreenTest : public PanelTest {
 protected:
  // The order matters because the tests address cards by position: 0 is a REAL, 1 a DINT released
  // to technicians, 2 a tag whose read is expected to fail, and 3 a signal without a tag.
  void addSignals() {
    ctx()->settings->analogTags().add(
        {analog(QStringLiteral("1"), QStringLiteral("Temp"), DataType::real),
         analog(QStringLiteral("2"), QStringLiteral("Count"), DataType::doubleInt, true),
         analog(QStringLiteral("3"), QStringLiteral("Offline"), DataType::real),
         analog(QStringLiteral("4"), QString(), DataType::real)});
  }
  // Looks the card up anew on each call. The index must be in range, so signals have to be added
  // first.
  AnalogCard* card(AnalogScreen* screen, int i) { return screen->cards().at(i); }
  // Types the text into the card's field and presses "Write".
  void write(AnalogCard* card, const QString& text) {
    // Setting the text from code does not count as typing for a QLineEdit (no textEdited signal),
    // and click() on a disabled button does nothing. A test that goes through here therefore also
    // depends on the button being enabled.
    card->valueField()->setText(text);
    card->writeButton()->click();
  }
};

}  // namespace

TEST_F(AnalogScreenTest, ShowsValuesAsReadAndFailuresInTheirOwnLook) {
  auto* screen = open<AnalogScreen>();
  EXPECT_TRUE(screen->emptyState()->isVisible());
  EXPECT_EQ(screen->emptyState()->text(), QStringLiteral("Noch keine Einträge."));
  addSignals();
  EXPECT_FALSE(screen->emptyState()->isVisible());
  // Without a connection there is no reading yet: the card shows a placeholder and the hint to
  // connect, and writing is locked.
  EXPECT_EQ(card(screen, 0)->valueLabel()->text(), QStringLiteral("--"));
  EXPECT_TRUE(card(screen, 0)->connectFirstLabel()->isVisible());
  EXPECT_FALSE(card(screen, 0)->writeButton()->isEnabled());

  // The logger runs before the link comes up, so the first readings can already reach it.
  ctx()->dataLogger->start();
  connectLink();
  EXPECT_FALSE(card(screen, 0)->connectFirstLabel()->isVisible());
  // A REAL is shown with two decimals and a DINT as a plain whole number. The values arrive
  // through the event loop, hence the waiting form of the comparison.
  WAIT_EQ(card(screen, 0)->valueLabel()->text(), QStringLiteral("21.46"));
  WAIT_EQ(card(screen, 1)->valueLabel()->text(), QStringLiteral("7"));
  WAIT_EQ(card(screen, 2)->valueLabel()->text(), read_failure::text());
  // The text in the card is the general failure text, so the tooltip has to say which tag was
  // meant.
  EXPECT_TRUE(card(screen, 2)->valueLabel()->toolTip().contains(QStringLiteral("Offline")));
  EXPECT_EQ(card(screen, 1)->findChild<QLabel*>(QStringLiteral("unit"))->text(), QStringLiteral("°C"));
  // Each reading goes to the data logger under "{label} ({tag})".
  EXPECT_TRUE(ctx()->dataLogger->seriesNames().contains(QStringLiteral("Signal Temp (Temp)")));
  // A card without a tag shows "—" and cannot write.
  EXPECT_EQ(card(screen, 3)->findChild<ElidedLabel*>(QStringLiteral("tag"))->fullText(), QStringLiteral("—"));
  // This holds although the link is up: without a tag there is nothing to write to.
  EXPECT_FALSE(card(screen, 3)->writeButton()->isEnabled());
}

TEST_F(AnalogScreenTest, WritesOnlyValuesTheTagsTypeHoldsAndRecordsThem) {
  auto* screen = open<AnalogScreen>();
  addSignals();
  connectLink();
  write(card(screen, 0), QStringLiteral("12,5"));  // a decimal comma on a REAL
  WAIT_EQ(actions(), QStringList{QStringLiteral("analog_write")});
  // The same number has three forms: typed "12,5", recorded as "12.5" with unit and tag, and shown
  // as "12.50" after the new read.
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("Signal Temp = 12.5 °C → Temp"));
  EXPECT_EQ(valueOf(QStringLiteral("Temp"), DataType::real), PlcValue(12.5));
  WAIT_EQ(card(screen, 0)->valueLabel()->text(), QStringLiteral("12.50"));  // read again at once

  // Refused before anything is sent: the reason stands under the field, the text stays.
  const QStringList refused[] = {
      {QStringLiteral("12.5")}, {QStringLiteral("3000000000")}, {QStringLiteral("zwölf")}};
  // Each text breaks a different rule for a DINT: 12.5 has a fraction, 3000000000 lies above the
  // 32-bit maximum of 2147483647, and "zwölf" is no number. The reason is checked without waiting,
  // so the refusal must happen within the click.
  for (const QStringList& text : refused) {
    write(card(screen, 1), text.first());
    EXPECT_TRUE(card(screen, 1)->refusalLabel()->isVisible()) << text.first().toStdString();
    EXPECT_EQ(card(screen, 1)->valueField()->text(), text.first());
  }
  EXPECT_TRUE(card(screen, 1)->refusalLabel()->text().contains(QStringLiteral("zwölf")));
  // A long reason is shown whole, wrapped inside the card.
  write(card(screen, 1), QStringLiteral("99999999999999999999"));
  QLabel* reason = card(screen, 1)->refusalLabel();
  // Wrapping makes the label's height depend on its width, and the layout settles in later events.
  // The wait ends once the label is at least as high as its wrapped text needs.
  WAIT_TRUE(reason->height() >= reason->heightForWidth(reason->width()));
  // The label's corner is translated into the card's coordinates before comparing, since its own
  // position is relative to its direct parent.
  EXPECT_TRUE(
      card(screen, 1)->rect().contains(QRect(reason->mapTo(card(screen, 1), QPoint()), reason->size())));
  // Count still holds its starting value, and the single audit entry is the one from Temp: a
  // refused text is neither sent nor recorded.
  EXPECT_EQ(valueOf(QStringLiteral("Count"), DataType::doubleInt), PlcValue(qint64{7}));
  EXPECT_EQ(actions().size(), 1);
  // Typing again clears the reason.
  QTest::keyClick(card(screen, 1)->valueField(), Qt::Key_Backspace);
  // The key press above is a real edit by the user, unlike setText, and the reason must be gone as
  // soon as it is handled.
  EXPECT_FALSE(card(screen, 1)->refusalLabel()->isVisible());
}

TEST_F(AnalogScreenTest, TechniciansWriteOnlyReleasedSignalsAndSeeNoEditing) {
  auto* screen = open<AnalogScreen>(QStringLiteral("monteur"));
  addSignals();
  connectLink();
  EXPECT_FALSE(screen->addButton()->isVisible());
  EXPECT_FALSE(card(screen, 0)->editButton()->isVisible());
  EXPECT_FALSE(card(screen, 0)->deleteButton()->isVisible());
  // The link is up and the tag is set, so the missing release is what locks this card. The tooltip
  // says so, while the released Count card has an empty one.
  EXPECT_FALSE(card(screen, 0)->writeButton()->isEnabled());
  EXPECT_FALSE(card(screen, 0)->valueField()->isEnabled());
  EXPECT_EQ(card(screen, 0)->valueField()->toolTip(),
            QStringLiteral("Monteure dürfen diesen Wert nicht schreiben"));
  EXPECT_TRUE(card(screen, 1)->writeButton()->isEnabled());
  EXPECT_EQ(card(screen, 1)->valueField()->toolTip(), QString());
  // Calls the screen directly, past the disabled button. The list of exactly one action below,
  // which belongs to Count, shows that this call recorded nothing.
  screen->write(card(screen, 0));  // refused without a button, too
  write(card(screen, 1), QStringLiteral("9"));
  WAIT_EQ(actions(), QStringList{QStringLiteral("analog_write")});
  EXPECT_EQ(valueOf(QStringLiteral("Count"), DataType::doubleInt), PlcValue(qint64{9}));
}

TEST_F(AnalogScreenTest, PollsOnlyWhileShownAndKeepsCardsAcrossChanges) {
  auto* screen = open<AnalogScreen>();
  addSignals();
  connectLink();
  EXPECT_TRUE(screen->poller()->timer()->isActive());
  AnalogCard* count = card(screen, 1);
  // A draft that is typed but not written. It must survive everything that follows, which is why
  // the same card pointer is kept for the whole test.
  count->valueField()->setText(QStringLiteral("4"));
  WAIT_EQ(count->valueLabel()->text(), QStringLiteral("7"));

  // Another card's write, a poll, an added and an edited signal leave the card and its text alone.
  write(card(screen, 0), QStringLiteral("30"));
  WAIT_EQ(card(screen, 0)->valueLabel()->text(), QStringLiteral("30.00"));
  ctx()->settings->analogTags().add(analog(QStringLiteral("5"), QStringLiteral("Level"), DataType::integer));
  // A copy of the record with its id unchanged, so that the update meets the existing signal
  // instead of a new one.
  AnalogTag renamed = count->record();
  renamed.label = QStringLiteral("Zähler");
  ctx()->settings->analogTags().update(renamed);
  // Compares pointers: the renamed signal must still be shown by the very same widget. A rebuilt
  // card would have lost the text "4" and the last reading.
  EXPECT_EQ(card(screen, 1), count);
  EXPECT_EQ(count->valueField()->text(), QStringLiteral("4"));
  EXPECT_EQ(count->valueLabel()->text(), QStringLiteral("7"));
  EXPECT_EQ(screen->cards().size(), 5);

  // Covered by another screen: no timer; back on top: polling again.
  auto* cover = new AnalogScreen(ctx());
  app().window()->push(cover);
  // Checked without waiting, so the timer has to stop while the other screen is being pushed, and
  // start again during the pop.
  EXPECT_FALSE(screen->poller()->timer()->isActive());
  app().window()->pop();
  EXPECT_TRUE(screen->poller()->timer()->isActive());

  // The filter hides cards, is remembered, and deleting removes at once.
  screen->filterField()->findChild<QLineEdit*>()->setText(QStringLiteral("TEMP"));
  // Upper-case "TEMP" still finds "Signal Temp", so the filter ignores case. The renamed Count
  // card matches in neither label nor tag and is hidden, not deleted.
  EXPECT_FALSE(count->isVisible());
  EXPECT_TRUE(card(screen, 0)->isVisible());
  EXPECT_EQ(ctx()->filters->get(QStringLiteral("analog.search")), QStringLiteral("TEMP"));
  card(screen, 0)->deleteButton()->click();
  // Five signals less one, right after the click: no question is asked before deleting.
  EXPECT_EQ(ctx()->settings->analogTags().size(), 4);
}

TEST_F(AnalogScreenTest, TheDialogAddsAndEditsSignals) {
  auto* screen = open<AnalogScreen>();
  // An empty optional opens the dialog for a new signal, which starts as a REAL that technicians
  // may not write.
  AnalogDialog* dialog = screen->openEditor(std::nullopt);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->typeChoice()->currentData().toString(), QStringLiteral("REAL"));
  EXPECT_FALSE(dialog->technicianSwitch()->isChecked());
  dialog->labelField()->setText(QStringLiteral("Vorlauf"));
  dialog->tagField()->setText(QStringLiteral("Temp"));
  dialog->unitField()->setText(QStringLiteral("°C"));
  dialog->technicianSwitch()->setChecked(true);
  dialog->saveButton()->click();
  ASSERT_EQ(ctx()->settings->analogTags().size(), 1);
  const AnalogTag added = ctx()->settings->analogTags().at(0);
  // The dialog has no step here that enters an id, so saving must supply one.
  EXPECT_FALSE(added.id.isEmpty());
  EXPECT_EQ(added.label, QStringLiteral("Vorlauf"));
  EXPECT_TRUE(added.technicianWritable);

  AnalogCard* shown = card(screen, 0);
  // The dialog saved before may still be a child of the screen, so the test counts first and
  // expects one more instead of exactly one.
  const qsizetype dialogs = screen->findChildren<AnalogDialog*>().size();
  shown->editButton()->click();
  ASSERT_EQ(screen->findChildren<AnalogDialog*>().size(), dialogs + 1);
  AnalogDialog* edit = screen->findChildren<AnalogDialog*>().last();
  // Picks the type by its data and not by its position, so the order of the choices may change.
  edit->typeChoice()->setCurrentIndex(edit->typeChoice()->findData(QStringLiteral("DINT")));
  edit->saveButton()->click();
  EXPECT_EQ(ctx()->settings->analogTags().at(0).type, DataType::doubleInt);
  // Editing changes the type but keeps the id, and with it the card: the same widget now shows
  // DINT.
  EXPECT_EQ(ctx()->settings->analogTags().at(0).id, added.id);
  EXPECT_EQ(card(screen, 0), shown);
  EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("type"))->text(), QStringLiteral("DINT"));
}
