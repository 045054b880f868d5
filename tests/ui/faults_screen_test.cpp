// The faults screen against the simulated controller: filters and chips, the rows' texts and
// buttons, acknowledge and reset with their audit entries, the fault dialog's save rules, the
// printed rows, export and import, and the home screen's faults tile.

#include "ui/screens/faults/faults_screen.h"
#include "core/exchange/file_stamp.h"
#include "core/faults/fault_io.h"
#include "core/faults/fault_monitor.h"
#include "core/plc/eip_service.h"
#include "core/store/filter_store.h"
#include "support/app_fixture.h"
#include "ui/screens/faults/fault_dialog.h"
#include "ui/screens/faults/fault_list_model.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/tile_card.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/read_failure.h"
#include "ui/widgets/toggle_switch.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// Builds a digital, unmarked fault without limits or acknowledge tag; tests set what they need on
// top. The id comes from tag and label, so "Pumpe" on "Alarm" is always "f_AlarmPumpe", and two
// faults in one list need a different tag or label to stay distinct.
Fault fault(const QString& label, const QString& tag, const QString& category = {}) {
  Fault f;
  f.id = QStringLiteral("f_") + tag + label;
  f.label = label;
  f.tag = tag;
  f.category = category;
  return f;
}

// Gives each test its own tag file and application. The usual order is open(), connectLink(),
// poll(): values and states reach the screen only when a poll has ended, so a test that changes a
// tag must poll again before it looks. SetUp() prepares the environment before anything connects.
class FaultsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh copy of the tags: the simulator keeps one controller per tag file.
    static int copies = 0;
    // The counter is static, so names go on counting over the tests of one process. A value
    // written by one test therefore cannot turn up in the controller of the next.
    const QString tags = m_dir.filePath(QStringLiteral("fault_tags_%1.json").arg(++copies));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_FIXTURES "/faults/monitor_tags.json"), tags));
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
  }

  // Signs in before the screen is built, because the user's role decides which buttons and menu
  // entries it offers.
  FaultsScreen* open(const QString& user = QStringLiteral("admin")) {
    f.signIn(user);
    f.window()->show();
    auto* screen = new FaultsScreen(f.ctx());
    f.window()->push(screen);
    return screen;
  }

  void connectLink() { ASSERT_TRUE(f.connectToLoopback()); }

  // One poll to its end (reads that are over before their continuations are attached end it at once).
  void poll() {
    // The spy is attached before pollNow(), so a poll that ends inside the call is recorded.
    // wait() looks only for signals still to come and would then run into its timeout, hence the
    // check for an empty spy first.
    QSignalSpy finished(f.ctx()->faults, &FaultMonitor::pollFinished);
    f.ctx()->faults->pollNow();
    if (finished.isEmpty()) {
      ASSERT_TRUE(finished.wait(10000));
    }
  }

  // The project the filter tests use: active are "Kessel" (inverted on a 0) and "Temp" (below min).
  void addProject() {
    Fault boiler = fault(QStringLiteral("Kessel"), QStringLiteral("AckCmd"), QStringLiteral("Heizung"));
    boiler.inverted = true;
    boiler.marked = true;
    Fault pump = fault(QStringLiteral("Pumpe"), QStringLiteral("Alarm"), QStringLiteral("Heizung"));
    pump.marked = true;
    Fault temp = fault(QStringLiteral("Vorlauf"), QStringLiteral("Temp"), QStringLiteral("Lüftung"));
    temp.analog = true;
    temp.min = 10.0;
    // The filter tests refer to these by position: 0 Kessel, 1 Pumpe, 2 Vorlauf, 3 Frost.
    // Positions 0 and 1 are marked, 0 and 2 are active, so each combination of the two chips gives
    // a different list.
    f.ctx()->settings->faults().add(
        {boiler, pump, temp, fault(QStringLiteral("Frost"), QStringLiteral("Minus"))});
  }

  // These are positions in the stored fault list and not row numbers, so they stay comparable
  // while filters hide rows.
  static QList<int> shown(FaultsScreen* screen) { return screen->model()->shownPositions(); }

  // The directory is declared before the application, so it is removed only after the application
  // has been destroyed.
  QTemporaryDir m_dir;
  AppFixture f;
};

}  // namespace

TEST_F(FaultsScreenTest, FilterTextAndChipsNarrowTheListAndTheCountFollows) {
  FaultsScreen* screen = open();
  // The screen opens before any fault exists and must switch from the empty notice to the list by
  // itself once faults are added.
  EXPECT_EQ(screen->findChild<QStackedWidget*>()->currentWidget(), screen->emptyLabel());
  EXPECT_EQ(screen->emptyLabel()->text(), QStringLiteral("Noch keine Einträge."));

  addProject();
  connectLink();
  poll();
  EXPECT_EQ(screen->findChild<QStackedWidget*>()->currentWidget(), screen->view());
  EXPECT_EQ(shown(screen), QList<int>({0, 1, 2, 3}));
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("4 / 4"));

  // The chips are toggles that combine with AND: active alone gives 0 and 2, with marked only 0 is
  // left, and marked alone gives 0 and 1.
  screen->activeChip()->click();
  EXPECT_EQ(shown(screen), QList<int>({0, 2}));
  screen->markedChip()->click();
  EXPECT_EQ(shown(screen), QList<int>({0}));  // both flags: marked and active
  screen->activeChip()->click();
  EXPECT_EQ(shown(screen), QList<int>({0, 1}));
  screen->markedChip()->click();

  // The text matches label, tag or category, in any case.
  auto* field = screen->filterField()->findChild<QLineEdit*>();
  // "HEIZ" is found in the category "Heizung" of the first two faults, and "minus" further down in
  // the tag of the fourth.
  field->setText(QStringLiteral("HEIZ"));
  EXPECT_EQ(shown(screen), QList<int>({0, 1}));
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("2 / 4"));
  field->setText(QStringLiteral("minus"));
  EXPECT_EQ(shown(screen), QList<int>({3}));
  // The text is also kept in the filter store under the screen's own key, as soon as it changes.
  EXPECT_EQ(f.ctx()->filters->get(QStringLiteral("faults.search")), QStringLiteral("minus"));

  // A fault that turns active joins the active-only list with the next poll.
  field->clear();
  screen->activeChip()->click();
  // The write must be finished before the poll starts, or the poll could still read the old 0.
  ASSERT_TRUE(velmora::testing::await(
      f.ctx()->eip->write({QStringLiteral("Alarm"), {}}, qint64(1), PlcRoute::oneShot)));
  poll();
  EXPECT_EQ(shown(screen), QList<int>({0, 1, 2}));
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("3 / 4"));
}

TEST_F(FaultsScreenTest, RowsShowTitleSubtitleAndTheirButtons) {
  // Title and subtitle are static functions of fault, values and state, so their texts are checked
  // on handmade values without a screen or a link.
  FaultValues values;
  values.ints = {{QStringLiteral("Alarm"), 2}};
  values.reals = {{QStringLiteral("Temp"), 9.899}};
  Fault temp = fault(QStringLiteral("Vorlauf"), QStringLiteral("Temp"), QStringLiteral("Lüftung"));
  temp.analog = true;
  temp.max = 85.0;
  struct Case {
    Fault fault;
    FaultState state;
    QString subtitle;
  };
  Fault missing = temp;
  missing.tag = QStringLiteral("Missing");
  // The parts appear in a fixed order: tag, category, limits, then value or read failure. Empty
  // parts are dropped together with their separator, and a fault with nothing to show gives a
  // dash. A digital value appears only while the fault is active, so the 2 on "Alarm" is missing
  // from the second case; an analog value appears in either state.
  const Case cases[] = {
      {fault(QString(), QString()), FaultState::inactive, QStringLiteral("—")},
      {fault(QStringLiteral("P"), QStringLiteral("Alarm"), QStringLiteral("Heizung")), FaultState::inactive,
       QStringLiteral("Alarm  ·  Heizung")},
      {fault(QStringLiteral("P"), QStringLiteral("Alarm")), FaultState::active,
       QStringLiteral("Alarm  ·  ⚠️  2")},
      {temp, FaultState::inactive, QStringLiteral("Temp  ·  Lüftung  ·  [−∞ … 85.0]  ·  = 9.899")},
      {fault(QStringLiteral("P"), QStringLiteral("Other")), FaultState::inactive, QStringLiteral("Other")},
      {fault(QStringLiteral("P"), QStringLiteral("Missing")), FaultState::unknown,
       QStringLiteral("Missing  ·  ") + read_failure::text()},
      {missing, FaultState::unknown,
       QStringLiteral("Missing  ·  Lüftung  ·  [−∞ … 85.0]  ·  ") + read_failure::text()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FaultListModel::subtitle(c.fault, values, c.state), c.subtitle) << c.subtitle.toStdString();
  // A tag with no value and no failure, as before its first read, shows neither. The minimum of
  // 0.0 must be printed as a limit: it is a set value, unlike the missing one shown as −∞ above.
  Fault unread = temp;
  unread.tag = QStringLiteral("Unread");
  unread.min = 0.0;
  EXPECT_EQ(FaultListModel::subtitle(unread, values, FaultState::inactive),
            QStringLiteral("Unread  ·  Lüftung  ·  [0.0 … 85.0]"));

  FaultsScreen* screen = open();
  EXPECT_EQ(FaultListModel::title(fault(QString(), QStringLiteral("T"))), QStringLiteral("(unbenannt)"));
  Fault acked = fault(QStringLiteral("Quittierbar"), QStringLiteral("Alarm"));
  acked.ackTag = QStringLiteral("AckCmd");
  f.ctx()->settings->faults().add({fault(QStringLiteral("Ohne"), QStringLiteral("Minus")), acked});
  QStyleOptionViewItem option;
  // The delegate lays its buttons out inside this rectangle, so they can be queried without
  // painting the row.
  option.rect = QRect(0, 0, 900, 60);
  using Action = FaultRowDelegate::Action;
  // Asks the delegate anew on each call, so the same row can be compared before and after the link
  // or the user changes.
  auto actions = [&](int row) {
    QList<std::pair<Action, bool>> list;
    for (const auto& button : screen->delegate()->buttons(option, screen->model()->index(row)))
      list.append({button.action, button.enabled});
    return list;
  };
  // Without an acknowledge tag there is neither acknowledge nor reset; without a link they are greyed.
  EXPECT_EQ(actions(0), (QList<std::pair<Action, bool>>{
                            {Action::mark, true}, {Action::edit, true}, {Action::remove, true}}));
  EXPECT_EQ(actions(1), (QList<std::pair<Action, bool>>{{Action::acknowledge, false},
                                                        {Action::reset, false},
                                                        {Action::mark, true},
                                                        {Action::edit, true},
                                                        {Action::remove, true}}));
  connectLink();
  // Connecting enables the acknowledge button, the first of row 1, on the screen that is already
  // open.
  EXPECT_TRUE(actions(1)[0].second);

  f.signIn(QStringLiteral("monteur"));  // the role changes with the screen open
  EXPECT_EQ(actions(0), (QList<std::pair<Action, bool>>{{Action::mark, true}}));
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen));
  EXPECT_EQ(screen->exchangeMenu()->actions().size(), 2);  // no import
  // The editor refuses the call itself; hiding the buttons is not the only thing that keeps this
  // role from editing.
  EXPECT_EQ(screen->openEditor(std::nullopt), nullptr);

  // Everybody marks; only programmers delete.
  screen->onAction(Action::mark, 0);
  EXPECT_TRUE(f.ctx()->settings->faults()[0].marked);
  // The action is called directly, past the missing button, and must still leave both faults in
  // the list.
  screen->onAction(Action::remove, 0);
  EXPECT_EQ(f.ctx()->settings->faults().size(), 2);
}

TEST_F(FaultsScreenTest, AFaultOnATagThatCannotBeReadIsUnknownAndCountedUntilItReadsAgain) {
  // An inverted fault on a misspelt tag would look healthy on "no value": it must not.
  Fault typo = fault(QStringLiteral("Freigabe"), QStringLiteral("Helathy"));
  // Inverted means active on 0, so a missing value treated as "not 0" would pass for a healthy
  // signal.
  typo.inverted = true;
  f.ctx()->settings->faults().add({typo, fault(QStringLiteral("Pumpe"), QStringLiteral("Alarm"))});
  FaultsScreen* screen = open();
  connectLink();
  poll();
  const QModelIndex row = screen->model()->index(0);
  // Unknown is a third state beside active and inactive: the row reports it without also claiming
  // an alarm.
  EXPECT_TRUE(row.data(FaultListModel::UnknownRole).toBool());
  EXPECT_FALSE(row.data(FaultListModel::ActiveRole).toBool());
  EXPECT_EQ(row.data(FaultListModel::SubtitleRole).toString(), QStringLiteral("Helathy  ·  nicht lesbar"));
  // The tooltip gives the tag, the reason in plain words and the library's own error code.
  EXPECT_EQ(row.data(Qt::ToolTipRole).toString(),
            QStringLiteral("Helathy nicht lesbar: Tag nicht gefunden / PLCTAG_ERR_NOT_FOUND"));
  // One unreadable tag does not affect its neighbour, which has no tooltip at all.
  EXPECT_FALSE(screen->model()->index(1).data(FaultListModel::UnknownRole).toBool());
  EXPECT_FALSE(screen->model()->index(1).data(Qt::ToolTipRole).isValid());
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("2 / 2  ·  1 unbekannt"));
  EXPECT_TRUE(screen->countLabel()->styleSheet().contains(read_failure::colour().name(QColor::HexArgb)));
  // Counted over the whole list, also when a filter hides it; and it is no alarm.
  screen->activeChip()->click();
  // The unknown fault is not active and "Pumpe" is quiet, so the filtered list is empty while the
  // label still counts the unknown one.
  EXPECT_EQ(shown(screen), QList<int>());
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("0 / 2  ·  1 unbekannt"));
  EXPECT_FALSE(f.ctx()->faults->anyActive());
  screen->activeChip()->click();

  // The tag is corrected: the fault reads at once, here as the real alarm the typo hid.
  Fault fixed = typo;
  // The copy keeps its id, by which update() finds the entry to replace. "AckCmd" reads 0 here,
  // which makes an inverted fault active.
  fixed.tag = QStringLiteral("AckCmd");
  f.ctx()->settings->faults().update(fixed);
  poll();
  EXPECT_FALSE(screen->model()->index(0).data(FaultListModel::UnknownRole).toBool());
  EXPECT_TRUE(screen->model()->index(0).data(FaultListModel::ActiveRole).toBool());
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("2 / 2"));
  EXPECT_FALSE(screen->countLabel()->styleSheet().contains(read_failure::colour().name(QColor::HexArgb)));
  EXPECT_TRUE(f.ctx()->faults->anyActive());
}

TEST_F(FaultsScreenTest, AcknowledgeAndResetWriteTheAckTagAndAreLogged) {
  Fault unnamed = fault(QString(), QStringLiteral("Alarm"));
  unnamed.ackTag = QStringLiteral("AckCmd");
  // 7 differs from the default of 1, so the log and the value read back show that the fault's own
  // acknowledge value was written.
  unnamed.ackValue = 7;
  Fault ghost = fault(QStringLiteral("Geist"), QStringLiteral("Minus"));
  ghost.ackTag = QStringLiteral("Ghost");  // no such tag: the write fails
  f.ctx()->settings->faults().add({unnamed, ghost});
  FaultsScreen* screen = open();
  connectLink();
  EipService* eip = f.ctx()->eip;
  // Reads the tag from the controller itself instead of trusting the message on screen. A failed
  // read gives an empty optional, which equals neither 7 nor 0 and so fails the comparison.
  auto readBack = [eip] {
    const QFuture<std::optional<PlcValue>> value = eip->read({QStringLiteral("AckCmd"), {}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return value.isFinished(); }, 10000));
    return value.result() ? std::optional(plcValueToInteger(*value.result())) : std::nullopt;
  };
  // The log lists the newest entry first. An empty log yields a blank entry, so waiting on its
  // action can begin before anything has been logged.
  auto lastEntry = [this] {
    const QList<ActionEntry> entries = f.ctx()->actionLog->entries();
    return entries.isEmpty() ? ActionEntry() : entries.first();
  };

  screen->onAction(FaultRowDelegate::Action::acknowledge, 0);
  // The write runs asynchronously. Reading back right after this wait relies on the entry being
  // made only once the write is through.
  WAIT_EQ(lastEntry().action, QStringLiteral("fault_ack"));
  EXPECT_EQ(lastEntry().detail, QStringLiteral("Alarm → AckCmd=7"));  // no label: the tag names it
  EXPECT_EQ(lastEntry().user, QStringLiteral("admin"));
  EXPECT_EQ(readBack(), 7);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Quittiert"));

  // Reset writes 0, whatever acknowledge value the fault carries.
  screen->onAction(FaultRowDelegate::Action::reset, 0);
  WAIT_EQ(lastEntry().action, QStringLiteral("fault_ack_off"));
  EXPECT_EQ(lastEntry().detail, QStringLiteral("Alarm → AckCmd=0"));
  EXPECT_EQ(readBack(), 0);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Zurückgesetzt"));

  // A failed write is logged too, with its reason, and said where it happened.
  const qsizetype entries = f.ctx()->actionLog->entries().size();
  screen->acknowledge(1);
  // Waiting for exactly one more entry keeps the earlier successful ones from being mistaken for
  // this result.
  WAIT_EQ(f.ctx()->actionLog->entries().size(), entries + 1);
  EXPECT_TRUE(lastEntry().detail.startsWith(QStringLiteral("Geist → Ghost=1 — fehlgeschlagen: ")))
      << lastEntry().detail.toStdString();
  EXPECT_TRUE(f.window()->currentMessage().startsWith(QStringLiteral("Schreiben fehlgeschlagen: Ghost")));
  // A tag the controller does not have is the tag's failure, not the link's.
  EXPECT_GE(eip->tagFailCount(), 1);
  EXPECT_EQ(eip->failCount(), 0);
}

TEST_F(FaultsScreenTest, FaultDialogSavesByItsFieldRules) {
  FaultsScreen* screen = open();
  // Without a position the editor creates a new fault, whose acknowledge value is preset to 1.
  FaultDialog* dialog = screen->openEditor(std::nullopt);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ackValueField()->text(), QStringLiteral("1"));
  EXPECT_FALSE(dialog->minField()->isVisibleTo(dialog));
  dialog->labelField()->setText(QStringLiteral(" Vorlauf "));
  dialog->tagField()->setText(QStringLiteral("Temp"));
  // Inverted is switched on first and then hidden by analog. The hidden switch is still on when
  // the dialog is saved, so the save has to clear the flag itself.
  dialog->invertedSwitch()->setChecked(true);
  dialog->analogSwitch()->setChecked(true);
  EXPECT_TRUE(dialog->minField()->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->invertedSwitch()->isVisibleTo(dialog));
  // These inputs probe the parsing. A decimal comma is accepted, so "1,5" becomes 1.5; "viel" is
  // no number and leaves the maximum unset; "2.5" is no whole number, so the acknowledge value
  // falls back to 1. The acknowledge tag is trimmed, while the label keeps its spaces.
  dialog->minField()->setText(QStringLiteral("1,5"));
  dialog->maxField()->setText(QStringLiteral("viel"));
  dialog->ackTagField()->setText(QStringLiteral("  Ack1 "));
  dialog->ackValueField()->setText(QStringLiteral("2.5"));
  dialog->accept();
  ASSERT_EQ(f.ctx()->settings->faults().size(), 1);
  Fault saved = f.ctx()->settings->faults()[0];
  EXPECT_TRUE(saved.id.startsWith(QStringLiteral("f_")));
  EXPECT_EQ(saved.label, QStringLiteral(" Vorlauf "));  // texts as typed
  EXPECT_TRUE(saved.analog);
  EXPECT_FALSE(saved.inverted);  // cleared when analog
  EXPECT_EQ(saved.min, 1.5);
  EXPECT_FALSE(saved.max);
  EXPECT_EQ(saved.ackTag, QStringLiteral("Ack1"));
  EXPECT_EQ(saved.ackValue, 1);

  // Editing keeps id and mark; turning analog off drops the limits whatever the fields hold.
  f.ctx()->settings->setFaultMarked(saved.id, true);
  dialog = screen->openEditor(0);
  ASSERT_NE(dialog, nullptr);
  // The limit comes back with a decimal point, however it was typed.
  EXPECT_EQ(dialog->minField()->text(), QStringLiteral("1.5"));
  dialog->analogSwitch()->setChecked(false);
  dialog->invertedSwitch()->setChecked(true);
  // Surrounding spaces and a minus sign are accepted in the acknowledge value.
  dialog->ackValueField()->setText(QStringLiteral(" -4 "));
  dialog->accept();
  const Fault edited = f.ctx()->settings->faults()[0];
  EXPECT_EQ(edited.id, saved.id);
  EXPECT_TRUE(edited.marked);
  EXPECT_TRUE(edited.inverted);
  // The minimum field still holds 1.5 at this point; switching analog off is what removes the
  // limit.
  EXPECT_FALSE(edited.min);
  EXPECT_EQ(edited.ackValue, -4);

  // Cancel changes nothing; delete takes effect at once, without a question.
  dialog = screen->openEditor(0);
  dialog->labelField()->setText(QStringLiteral("anders"));
  dialog->reject();
  // The whole fault is compared, so a change to any field would show and not just one to the
  // label.
  EXPECT_EQ(f.ctx()->settings->faults()[0], edited);
  screen->onAction(FaultRowDelegate::Action::remove, 0);
  EXPECT_TRUE(f.ctx()->settings->faults().isEmpty());
  // No modal window is open after the delete, so no confirmation is waiting for an answer.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FaultsScreenTest, PrintedRowsAreTheShownFaultsNumberedFromOne) {
  addProject();
  FaultsScreen* screen = open();
  connectLink();
  poll();
  screen->setFilterText(QStringLiteral("e"));  // Kessel, Pumpe, Vorlauf (by its tag), not Frost
  const Report report = screen->report();
  EXPECT_EQ(report.heading, QStringLiteral("Velmora — Störungen"));
  EXPECT_EQ(report.columns, QStringList({"#", "Bezeichnung", "Variable / Tag-Name", "Kategorie", "Typ", "Min",
                                         "Max", "Aktiv", "Quittier-Tag"}));
  ASSERT_EQ(report.rows.size(), 3);
  // Limits stay blank where none are set, and the "Aktiv" column holds "JA" only for an active
  // fault, staying blank for a quiet one.
  EXPECT_EQ(report.rows[0],
            QStringList({"1", "Kessel", "AckCmd", "Heizung", "Invertiert", "", "", "JA", ""}));
  EXPECT_EQ(report.rows[1], QStringList({"2", "Pumpe", "Alarm", "Heizung", "Digital", "", "", "", ""}));
  EXPECT_EQ(report.rows[2], QStringList({"3", "Vorlauf", "Temp", "Lüftung", "Analog", "10.0", "", "JA", ""}));

  screen->activeChip()->click();
  screen->setFilterText(QString());
  const Report active = screen->report();
  ASSERT_EQ(active.rows.size(), 2);
  // The numbering follows the printed rows and not the stored positions: "Vorlauf" is third in the
  // project but second among the active faults.
  EXPECT_EQ(active.rows[1][0], QStringLiteral("2"));
  EXPECT_EQ(active.rows[1][1], QStringLiteral("Vorlauf"));

  // A fault whose tag cannot be read is printed "?", never as a quiet one.
  f.ctx()->settings->faults().add({fault(QStringLiteral("Verloren"), QStringLiteral("Gone"))});
  // This click switches the active filter off again; an unknown fault is not active and would
  // otherwise be missing from the report.
  screen->activeChip()->click();
  poll();
  const Report all = screen->report();
  ASSERT_EQ(all.rows.size(), 5);
  EXPECT_EQ(all.rows[4][1], QStringLiteral("Verloren"));
  // Index 7 is the "Aktiv" column.
  EXPECT_EQ(all.rows[4][7], QStringLiteral("?"));
}

TEST_F(FaultsScreenTest, ExportWritesTheStampedFileAndImportAppendsIt) {
  const QString home = m_dir.filePath(QStringLiteral("home"));
  // The export goes to Downloads below HOME. With HOME pointing into the temporary directory the
  // file stays out of the real one, and the folder has to exist beforehand.
  ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Downloads")));
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.toUtf8());
  // The second label contains a comma, the separator of the CSV format, so it survives the round
  // trip only if the field is quoted.
  f.ctx()->settings->faults().add({fault(QStringLiteral("Kessel"), QStringLiteral("AckCmd")),
                                   fault(QStringLiteral("Pumpe, 2"), QStringLiteral("Alarm"))});
  FaultsScreen* screen = open();
  // The export takes its own time stamp. The file name may therefore match the stamp from before
  // the call or, if the clock has moved on, the one taken afterwards.
  const QString before = dateTimeStamp();
  screen->exportSheet(false);
  WAIT_TRUE(f.window()->currentMessage().startsWith(QStringLiteral("Exportiert nach: ")));
  // The message is the only place that names the file, so the path is cut from behind its fixed
  // prefix.
  const QString path = f.window()->currentMessage().mid(QStringLiteral("Exportiert nach: ").size());
  const QString name = QFileInfo(path).fileName();
  EXPECT_TRUE(name == QStringLiteral("Stoerungen_%1.csv").arg(before) ||
              name == QStringLiteral("Stoerungen_%1.csv").arg(dateTimeStamp()))
      << name.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), FaultIo::toCsv(f.ctx()->settings->faults()));

  // The file holds the same two faults as the list. Import adds them again instead of merging, so
  // 2 + 2 gives 4, and the imported copies take positions 2 and 3.
  screen->importFile(path);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("2 Variablen importiert."));
  EXPECT_EQ(f.ctx()->settings->faults().size(), 4);
  EXPECT_EQ(f.ctx()->settings->faults()[3].label, QStringLiteral("Pumpe, 2"));

  screen->importFile(QStringLiteral(VELMORA_FIXTURES "/faults/invalid_utf8.csv"));
  // The success message is still on display, so the test waits for another one to replace it. A
  // file that is not valid UTF-8 must add no rows at all.
  WAIT_TRUE(!f.window()->currentMessage().startsWith(QStringLiteral("2 ")));
  EXPECT_EQ(f.ctx()->settings->faults().size(), 4);
  qputenv("HOME", oldHome);
}

TEST_F(FaultsScreenTest, HomeTileTurnsRedWhileAFaultIsActiveAndOpensTheScreen) {
  f.signIn();
  f.window()->show();
  auto* home = qobject_cast<HomeScreen*>(f.window()->currentScreen());
  ASSERT_NE(home, nullptr);
  TileCard* tile = home->tile(QStringLiteral("faults"));
  f.ctx()->settings->faults().add(fault(QStringLiteral("Pumpe"), QStringLiteral("Alarm")));
  connectLink();
  // The first poll reads "Alarm" as 0, so the mere existence of a fault does not turn the tile
  // red.
  poll();
  EXPECT_FALSE(tile->alert());
  // Only a finished write followed by a poll changes the state; the tile follows the monitor and
  // not the write.
  ASSERT_TRUE(velmora::testing::await(
      f.ctx()->eip->write({QStringLiteral("Alarm"), {}}, qint64(1), PlcRoute::oneShot)));
  poll();
  EXPECT_TRUE(tile->alert());
  // Deleting the active fault ends the alert at once; added again, it alerts after the next poll;
  // losing the connection ends it.
  const QString id = f.ctx()->settings->faults().items().first().id;
  f.ctx()->settings->faults().remove(id);
  EXPECT_FALSE(tile->alert());
  f.ctx()->settings->faults().add(fault(QStringLiteral("Pumpe"), QStringLiteral("Alarm")));
  poll();
  EXPECT_TRUE(tile->alert());
  // Without a link the last value read no longer counts, so the alert must go at once and without
  // another poll.
  f.ctx()->eip->disconnect();
  EXPECT_FALSE(tile->alert());

  // The link is down by now, which must not stop the tile from opening the screen.
  home->openTile(QStringLiteral("faults"));
  auto* screen = qobject_cast<FaultsScreen*>(f.window()->currentScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), QStringLiteral("Störungen"));
}
