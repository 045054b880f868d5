// The I/O list against the simulated controller: the selection and the summary, the refresh and
// its value cells, writes and the lock by role and kind, the row actions with their audit entries,
// the comment, photo and edit dialogs, export and import, the cable assignment, the printout and
// the home tile.

#include "ui/screens/io_check/io_list_screen.h"
#include "core/exchange/file_stamp.h"
#include "core/exchange/list_import.h"
#include "core/io_check/io_exchange.h"
#include "core/plc/eip_service.h"
#include "core/store/filter_store.h"
#include "support/app_fixture.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/io_check/cable_dialog.h"
#include "ui/screens/io_check/io_comment_dialog.h"
#include "ui/screens/io_check/io_edit_dialog.h"
#include "ui/screens/io_check/io_file_actions.h"
#include "ui/screens/io_check/io_filter_bar.h"
#include "ui/screens/io_check/io_photo_dialog.h"
#include "ui/screens/io_check/io_photo_view.h"
#include "ui/screens/io_check/io_report.h"
#include "ui/screens/io_check/io_table_model.h"
#include "ui/screens/plans/plan_screen.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/frozen_table_view.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/read_failure.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using velmora::testing::AppFixture;
using Action = IoRowDelegate::Action;

namespace {

IoPoint point(const QString& label, const QString& tag, IoKind kind, const QString& dataType = {}) {
  IoPoint p(QStringLiteral("io_") + label + tag, kind, dataType);
  p.label = label;
  p.tag = tag;
  return p;
}

class IosScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh copy of the tags: the simulator keeps one controller per tag file.
    static int copies = 0;
    const QString tags = m_dir.filePath(QStringLiteral("io_tags_%1.json").arg(++copies));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_FIXTURES "/plc/ios_tags.json"), tags));
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
  }

  IoListScreen* open(const QString& user = QStringLiteral("admin"), const QString& search = {}) {
    f.signIn(user);
    f.window()->show();
    auto* screen = new IoListScreen(f.ctx(), search);
    f.window()->push(screen);
    return screen;
  }

  // The plant of most tests: outputs and inputs of every kind, over the fixture's tags.
  void addPlant() {
    IoPoint pump = point(QStringLiteral("Pumpe"), QStringLiteral("DI_Pump"), IoKind::digitalIn);
    pump.plantId = QStringLiteral("HK1.P01");
    pump.marked = true;
    IoPoint valve = point(QStringLiteral("Ventil"), QStringLiteral("DO_Valve"), IoKind::digitalOut);
    valve.terminal = QStringLiteral("X1:3");
    valve.status = IoCheckStatus::checked;
    IoPoint temp = point(QStringLiteral("Vorlauf"), QStringLiteral("AI_Temp"), IoKind::tempIn);
    temp.unit = QStringLiteral("°C");
    temp.status = IoCheckStatus::problem;
    IoPoint set = point(QStringLiteral("Sollwert"), QStringLiteral("AO_Set"), IoKind::analogOut);
    IoPoint speed = point(QStringLiteral("Drehzahl"), QStringLiteral("AO_Speed"), IoKind::analogOut,
                          QStringLiteral("DINT"));
    speed.unit = QStringLiteral("rpm");
    speed.comment = QStringLiteral("Umrichter tauschen");
    IoPoint raw =
        point(QStringLiteral("Rohwert"), QStringLiteral("AI_Raw"), IoKind::analogIn, QStringLiteral("INT"));
    raw.status = IoCheckStatus::notPresent;
    IoPoint dead = point(QStringLiteral("Fühler"), QStringLiteral("Sensor_Dead"), IoKind::analogIn);
    IoPoint twin = point(QStringLiteral("Pumpe Rückmeldung"), QStringLiteral("DI_Pump"), IoKind::digitalIn);
    f.ctx()->settings->ioPoints().add({pump, valve, temp, set, speed, raw, dead, twin});
  }

  void connectLink() { ASSERT_TRUE(f.connectToLoopback()); }

  // One refresh to its end.
  static void refresh(IoListScreen* screen) {
    screen->poller()->pollNow();
    WAIT_TRUE(!screen->poller()->busy(), 10000);
  }

  static QString cell(IoListScreen* screen, int row, IoListColumn column, int role = Qt::DisplayRole) {
    return screen->model()->index(row, int(column)).data(role).toString();
  }

  ActionEntry lastEntry() {
    const QList<ActionEntry> entries = f.ctx()->actionLog->entries();
    return entries.isEmpty() ? ActionEntry() : entries.first();
  }

  std::optional<PlcValue> readBack(const PlcTagRef& tag) {
    return velmora::testing::await(f.ctx()->eip->read(tag));
  }

  QTemporaryDir m_dir;
  AppFixture f;
};

}  // namespace

TEST_F(IosScreenTest, SelectionSortAndSummaryFollowTheFilters) {
  IoListScreen* screen = open();
  IoFilterBar* bar = screen->filterBar();
  // Empty: the note instead of the table, nothing counted.
  EXPECT_EQ(screen->findChild<QStackedWidget*>()->currentWidget(), screen->emptyState());
  // The empty list says how points come in, and offers to add one.
  EXPECT_EQ(
      screen->emptyState()->text(),
      QStringLiteral("Noch keine I/O-Punkte. Fügen Sie sie einzeln hinzu oder importieren Sie eine CSV- "
                     "oder Excel-Liste über das Menü CSV / Excel oben."));
  ASSERT_FALSE(screen->emptyState()->actionButton()->isHidden());
  screen->emptyState()->actionButton()->click();
  auto* editor = screen->findChild<IoEditDialog*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isNew());
  editor->reject();
  f.signIn(QStringLiteral("monteur"));
  EXPECT_EQ(screen->emptyState()->text(),
            QStringLiteral("Noch keine I/O-Punkte. Ein Programmierer legt sie an "
                           "oder importiert sie aus einer CSV- oder Excel-Liste."));
  EXPECT_TRUE(screen->emptyState()->actionButton()->isHidden());
  f.signIn();
  EXPECT_EQ(bar->shownLabel()->text(), QStringLiteral("0 / 0"));
  EXPECT_EQ(bar->chip(IoCheckStatus::checked)->text(), QStringLiteral("Geprüft 0 · 0%"));
  EXPECT_FALSE(bar->columnRow()->isVisibleTo(bar));

  addPlant();
  EXPECT_EQ(screen->findChild<QStackedWidget*>()->currentWidget(), screen->view());
  EXPECT_EQ(screen->model()->shownPositions(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(bar->shownLabel()->text(), QStringLiteral("8 / 8"));
  // Counted over all points; 1 of 8 is 12.5 %, which rounds up.
  EXPECT_EQ(bar->chip(IoCheckStatus::checked)->text(), QStringLiteral("Geprüft 1 · 13%"));
  EXPECT_EQ(bar->chip(IoCheckStatus::open)->text(), QStringLiteral("Offen 5 · 63%"));
  EXPECT_EQ(bar->chip(IoCheckStatus::notPresent)->text(), QStringLiteral("NV 1 · 13%"));
  EXPECT_EQ(bar->chip(IoCheckStatus::problem)->text(), QStringLiteral("Problem 1 · 13%"));

  // The search also finds a data type; the summary keeps counting every point.
  bar->searchField()->editor()->setText(QStringLiteral("dint"));
  EXPECT_EQ(screen->model()->shownPositions(), QList<int>({4}));
  EXPECT_EQ(bar->shownLabel()->text(), QStringLiteral("1 / 8"));
  EXPECT_EQ(bar->chip(IoCheckStatus::open)->text(), QStringLiteral("Offen 5 · 63%"));
  EXPECT_EQ(f.ctx()->filters->get(QStringLiteral("ios.search")), QStringLiteral("dint"));
  bar->searchField()->editor()->clear();

  bar->kindBox()->setCurrentIndex(1 + int(IoKind::digitalIn));
  EXPECT_EQ(screen->model()->shownPositions(), QList<int>({0, 7}));
  bar->markedChip()->click();
  EXPECT_EQ(screen->model()->shownPositions(), QList<int>({0}));
  bar->markedChip()->click();
  bar->kindBox()->setCurrentIndex(0);  // "Alle"
  EXPECT_EQ(bar->kindBox()->currentText(), QStringLiteral("Alle"));

  // A column filter looks only into its own field and is remembered under its key.
  bar->columnsToggle()->click();
  EXPECT_TRUE(bar->columnRow()->isVisibleTo(bar));
  bar->columnField(io_check::IoColumn::label)->editor()->setText(QStringLiteral("PUMPE"));
  EXPECT_EQ(screen->model()->shownPositions(), QList<int>({0, 7}));
  EXPECT_EQ(f.ctx()->filters->get(QStringLiteral("ios.label")), QStringLiteral("PUMPE"));
  bar->columnField(io_check::IoColumn::label)->editor()->clear();

  // Problems first, checked last; a point that becomes a problem moves up at once.
  bar->sortToggle()->click();
  EXPECT_EQ(screen->model()->shownPositions().first(), 2);
  EXPECT_EQ(screen->model()->shownPositions().last(), 1);
  screen->setStatus(6, IoCheckStatus::problem);
  EXPECT_EQ(screen->model()->shownPositions().mid(0, 2), QList<int>({2, 6}));
  // The row number stays the point's place in the whole list.
  EXPECT_EQ(cell(screen, 1, IoListColumn::number), QStringLiteral("7"));
}

TEST_F(IosScreenTest, StatusesSortingAndPhotosSpeakOneLanguage) {
  addPlant();
  IoListScreen* screen = open();
  const auto texts = [&] {
    return QStringList{screen->filterBar()->sortToggle()->text(),
                       screen->model()->headerData(int(IoListColumn::photos), Qt::Horizontal).toString(),
                       cell(screen, 1, IoListColumn::status),
                       screen->filterBar()->chip(IoCheckStatus::notPresent)->text(),
                       IoReport::build({f.ctx()->settings->ioPoints()[1]}, {}).columns.last(),
                       screen->exchangeMenu()->actions().last()->text()};
  };
  EXPECT_EQ(texts(), QStringList({"Nach Status sortieren", "Fotos", "Geprüft", "NV 1 · 13%", "Fotos",
                                  "Kabelliste zuordnen …"}));
  f.ctx()->settings->setLocale(QStringLiteral("en"));
  WAIT_EQ(screen->filterBar()->sortToggle()->text(), QStringLiteral("Sort by status"));
  EXPECT_EQ(texts(), QStringList({"Sort by status", "Photos", "Checked", "Not present 1 · 13%", "Photos",
                                  "Assign cable list …"}));
  // What is stored keeps its name.
  EXPECT_EQ(f.ctx()->settings->ioPoints()[1].status, IoCheckStatus::checked);
  f.ctx()->settings->setLocale(QStringLiteral("de"));
}

TEST_F(IosScreenTest, ASearchFromAnotherScreenIsRememberedAndColumnFiltersReopen) {
  f.ctx()->filters->set(QStringLiteral("ios.kabel"), QStringLiteral("1W"));
  addPlant();
  IoListScreen* screen = open(QStringLiteral("admin"), QStringLiteral("  X1 "));
  EXPECT_EQ(screen->filterBar()->searchField()->text(), QStringLiteral("X1"));
  EXPECT_EQ(f.ctx()->filters->get(QStringLiteral("ios.search")), QStringLiteral("X1"));
  // A stored column filter opens the row and filters from the start: no point has a cable yet.
  EXPECT_TRUE(screen->filterBar()->columnRow()->isVisibleTo(screen->filterBar()));
  EXPECT_TRUE(screen->model()->shownPositions().isEmpty());
  f.window()->pop();

  IoListScreen* again = open(QStringLiteral("admin"), QStringLiteral("   "));
  EXPECT_EQ(again->filterBar()->searchField()->text(), QStringLiteral("X1"));
}

TEST_F(IosScreenTest, RefreshShowsLiveValuesByTypeKeepsThemAndMarksFailedReads) {
  addPlant();
  IoListScreen* screen = open();
  refresh(screen);  // not connected: nothing is read
  EXPECT_EQ(screen->model()->liveValues().size(), 0);
  EXPECT_EQ(cell(screen, 2, IoListColumn::value), QStringLiteral("—"));

  connectLink();
  QSignalSpy changed(screen->model(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(screen->model(), &QAbstractItemModel::modelReset);
  refresh(screen);
  // One repaint of the value and write cells, never a reset.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().column(), int(IoListColumn::value));
  EXPECT_EQ(changed[0][1].toModelIndex().column(), int(IoListColumn::write));
  EXPECT_EQ(reset.size(), 0);

  EXPECT_EQ(cell(screen, 2, IoListColumn::value), QStringLiteral("21.50 °C"));
  EXPECT_EQ(cell(screen, 4, IoListColumn::value), QStringLiteral("1200 rpm"));  // a DINT, read as one
  // What the narrow type column cuts is whole on hover.
  EXPECT_EQ(cell(screen, 4, IoListColumn::type, Qt::ToolTipRole), QStringLiteral("Analoger Ausgang · DINT"));
  EXPECT_EQ(cell(screen, 5, IoListColumn::value), QStringLiteral("300"));
  EXPECT_TRUE(io_check::isOn(screen->model()->value(0)));
  EXPECT_EQ(screen->model()->value(7), screen->model()->value(0));  // the same tag, the same value
  EXPECT_FALSE(io_check::isOn(screen->model()->value(1)));
  // A read that failed has the one "cannot read" look, with the reason on hover.
  EXPECT_EQ(cell(screen, 6, IoListColumn::value), read_failure::text());
  const QString tip = cell(screen, 6, IoListColumn::value, Qt::ToolTipRole);
  const QString cannotRead = read_failure::tip(QStringLiteral("Sensor_Dead"), QStringLiteral("§"))
                                 .section(QStringLiteral("§"), 0, 0);
  EXPECT_TRUE(tip.startsWith(cannotRead) && tip.size() > cannotRead.size()) << tip.toStdString();

  // A second refresh without changes repaints nothing; the values outlive the connection.
  changed.clear();
  refresh(screen);
  EXPECT_EQ(changed.size(), 0);
  f.ctx()->eip->disconnect();
  refresh(screen);
  EXPECT_EQ(cell(screen, 2, IoListColumn::value), QStringLiteral("21.50 °C"));

  // Covered by another screen, the list reads nothing; on top again, it reads.
  EXPECT_TRUE(screen->poller()->timer()->isActive());
  f.window()->push(new IoListScreen(f.ctx()));
  EXPECT_FALSE(screen->poller()->timer()->isActive());
  f.window()->pop();
  EXPECT_TRUE(screen->poller()->timer()->isActive());
}

TEST_F(IosScreenTest, OutputsAreWrittenByTheirTypeAndRoleAndLogged) {
  addPlant();
  IoListScreen* screen = open();
  const QModelIndex valveWrite = screen->model()->index(1, int(IoListColumn::write));
  // Not connected: every output is locked.
  EXPECT_FALSE(screen->model()->flags(screen->model()->index(3, int(IoListColumn::write))) &
               Qt::ItemIsEditable);
  screen->writeOutput(1, qint64(1));
  connectLink();
  EXPECT_EQ(readBack({QStringLiteral("DO_Valve"), DataType::boolean}), PlcValue(qint64(0)));

  // The switch writes the opposite of what it shows and turns at once.
  screen->onAction(Action::toggleOutput, 1);
  WAIT_EQ(lastEntry().action, QStringLiteral("io_write"));
  EXPECT_EQ(lastEntry().detail, QStringLiteral("Ventil = 1 → DO_Valve"));
  EXPECT_EQ(readBack({QStringLiteral("DO_Valve"), DataType::boolean}), PlcValue(qint64(1)));
  EXPECT_TRUE(io_check::isOn(screen->model()->value(valveWrite.row())));

  // The analog field through its editor: a decimal comma into a REAL.
  QTableView* view = screen->view();
  view->edit(screen->model()->index(3, int(IoListColumn::write)));
  auto* field = view->findChild<QLineEdit*>(QStringLiteral("valueEditor"));
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, QStringLiteral("1,5"));
  QTest::keyClick(field, Qt::Key_Return);
  WAIT_EQ(lastEntry().detail, QStringLiteral("Sollwert = 1.5 → AO_Set"));
  EXPECT_EQ(readBack({QStringLiteral("AO_Set"), DataType::real}), PlcValue(1.5));

  // A DINT takes whole numbers within its range; anything else stays in the field with the reason.
  const qsizetype entries = f.ctx()->actionLog->entries().size();
  view->edit(screen->model()->index(4, int(IoListColumn::write)));
  field = view->findChild<QLineEdit*>(QStringLiteral("valueEditor"));
  ASSERT_NE(field, nullptr);
  for (const char* refused : {"1.5", "2147483648", "viel"}) {
    field->setText(QString::fromLatin1(refused));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->isVisible()) << refused;
    EXPECT_FALSE(field->toolTip().isEmpty()) << refused;
  }
  field->setText(QStringLiteral("1500"));
  QTest::keyClick(field, Qt::Key_Return);
  WAIT_EQ(lastEntry().detail, QStringLiteral("Drehzahl = 1500 → AO_Speed"));
  EXPECT_EQ(f.ctx()->actionLog->entries().size(), entries + 1);
  EXPECT_EQ(readBack({QStringLiteral("AO_Speed"), DataType::doubleInt}), PlcValue(qint64(1500)));

  // A technician writes only what a programmer released.
  f.signIn(QStringLiteral("monteur"));
  EXPECT_EQ(screen->delegate()->actionAt(view->visualRect(valveWrite), valveWrite,
                                         view->visualRect(valveWrite).center()),
            std::nullopt);
  screen->writeOutput(1, qint64(0));
  f.awaitWorker({QStringLiteral("DO_Valve"), DataType::boolean});
  EXPECT_EQ(readBack({QStringLiteral("DO_Valve"), DataType::boolean}), PlcValue(qint64(1)));
  IoPoint released = f.ctx()->settings->ioPoints()[1];
  released.techWrite = true;
  f.ctx()->settings->ioPoints().updateAt(1, released);
  EXPECT_EQ(screen->delegate()->actionAt(view->visualRect(valveWrite), valveWrite,
                                         view->visualRect(valveWrite).center()),
            Action::toggleOutput);
  screen->onAction(Action::toggleOutput, 1);
  WAIT_EQ(lastEntry().detail, QStringLiteral("Ventil = 0 → DO_Valve"));
  EXPECT_EQ(lastEntry().user, QStringLiteral("monteur"));

  // A write the controller refuses is recorded as an attempt with its reason.
  f.signIn();
  f.ctx()->settings->ioPoints().add(
      point(QStringLiteral("Sperre"), QStringLiteral("DO_Locked"), IoKind::digitalOut));
  screen->writeOutput(int(f.ctx()->settings->ioPoints().size()) - 1, qint64(1));
  WAIT_TRUE(lastEntry().detail.startsWith(QStringLiteral("Sperre = 1 → DO_Locked — fehlgeschlagen: ")));
  EXPECT_EQ(lastEntry().action, QStringLiteral("io_write"));
  EXPECT_TRUE(f.window()->currentMessage().startsWith(QStringLiteral("Schreiben fehlgeschlagen: DO_Locked")));

  // A write that completes after the list was closed is recorded all the same.
  screen->onAction(Action::toggleOutput, 1);
  QPointer<IoListScreen> closed(screen);
  f.window()->pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(closed.isNull());
  WAIT_EQ(lastEntry().detail, QStringLiteral("Ventil = 1 → DO_Valve"));
}

TEST_F(IosScreenTest, RowActionsChangeTheStoreAndTheRoleDecidesWhatIsOffered) {
  addPlant();
  IoListScreen* screen = open();
  QTableView* view = screen->view();
  EXPECT_EQ(screen->model()->columnCount(), 15);
  // The given widths, wider only where the header's text needs it ("Markiert"), or, for the type
  // and the status, the longest kind ("Temperatur-Eingang") and status.
  const QFontMetrics metrics = view->horizontalHeader()->fontMetrics();
  int longestKind = 0, longestStatus = 0;
  for (IoKind kind : enumValues<IoKind>())
    longestKind = std::max(longestKind, IoRowDelegate::cellWidth(io_check::kindLabel(kind)));
  for (IoCheckStatus status : enumValues<IoCheckStatus>())
    longestStatus = std::max(longestStatus, IoRowDelegate::statusCellWidth(ioCheckStatusLabel(status)));
  for (int c = 0; c < 15; ++c) {
    const int size = view->horizontalHeader()->sectionSize(c);
    const QString text = screen->model()->headerData(c, Qt::Horizontal).toString();
    const int content = IoListColumn(c) == IoListColumn::type     ? longestKind
                        : IoListColumn(c) == IoListColumn::status ? longestStatus
                                                                  : 0;
    const int fit = std::max(metrics.horizontalAdvance(text) + 12, content);
    EXPECT_EQ(size, std::max(IoTableModel::width(IoListColumn(c)), fit)) << c;
  }
  EXPECT_EQ(screen->model()->headerData(int(IoListColumn::tag), Qt::Horizontal).toString(),
            QStringLiteral("Variable / Tag-Name"));

  // The status drop-down, opened by a click on its cell.
  const QModelIndex status = screen->model()->index(0, int(IoListColumn::status));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(status).center());
  auto* box = view->findChild<QComboBox*>(QStringLiteral("statusEditor"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), QStringLiteral("Offen"));
  box->setCurrentIndex(int(IoCheckStatus::checked));
  Q_EMIT box->activated(int(IoCheckStatus::checked));
  EXPECT_EQ(f.ctx()->settings->ioPoints()[0].status, IoCheckStatus::checked);
  EXPECT_EQ(lastEntry().action, QStringLiteral("io_status"));
  EXPECT_EQ(lastEntry().detail, QStringLiteral("Pumpe → Geprüft"));

  // Marks, technician switches and deletes are stored without an audit entry.
  const qsizetype entries = f.ctx()->actionLog->entries().size();
  const QModelIndex mark = screen->model()->index(1, int(IoListColumn::marked));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(mark).center());
  EXPECT_TRUE(f.ctx()->settings->ioPoints()[1].marked);
  screen->onAction(Action::technician, 1);
  EXPECT_TRUE(f.ctx()->settings->ioPoints()[1].techWrite);
  screen->onAction(Action::technician, 0);  // an input has no technician flag
  EXPECT_FALSE(f.ctx()->settings->ioPoints()[0].techWrite);
  screen->onAction(Action::remove, 0);
  EXPECT_EQ(f.ctx()->settings->ioPoints().size(), 7);
  EXPECT_EQ(cell(screen, 0, IoListColumn::number), QStringLiteral("1"));
  EXPECT_EQ(cell(screen, 0, IoListColumn::label), QStringLiteral("Ventil"));
  EXPECT_EQ(f.ctx()->actionLog->entries().size(), entries);

  // A link opens only with a text: a terminal searches the distribution plans.
  const QModelIndex plantId = screen->model()->index(0, int(IoListColumn::plantId));
  EXPECT_EQ(cell(screen, 0, IoListColumn::plantId), QStringLiteral("—"));
  EXPECT_EQ(
      screen->delegate()->actionAt(view->visualRect(plantId), plantId, view->visualRect(plantId).center()),
      std::nullopt);
  const QModelIndex terminal = screen->model()->index(0, int(IoListColumn::terminal));
  const QRect terminalRect = view->visualRect(terminal);
  EXPECT_EQ(cell(screen, 0, IoListColumn::terminal, Qt::ToolTipRole),
            QStringLiteral("Im Verteilerplan suchen"));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    QPoint(terminalRect.right() - 12, terminalRect.center().y()));
  auto* plans = qobject_cast<PlanScreen*>(f.window()->currentScreen());
  ASSERT_NE(plans, nullptr);
  EXPECT_EQ(plans->store(), f.ctx()->plans);
  EXPECT_EQ(plans->searchField()->text(), f.ctx()->settings->ioPoints()[0].terminal.trimmed());
  f.window()->pop();

  // A technician: no add, import, cable, technician or row buttons; status, marks and comments stay.
  f.signIn(QStringLiteral("monteur"));
  EXPECT_EQ(screen->model()->columnCount(), 13);
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen));
  EXPECT_EQ(screen->exchangeMenu()->actions().size(), 2);
  EXPECT_EQ(screen->openEditor(0), nullptr);
  screen->onAction(Action::remove, 0);
  screen->onAction(Action::technician, 0);
  EXPECT_EQ(f.ctx()->settings->ioPoints().size(), 7);
  EXPECT_TRUE(f.ctx()->settings->ioPoints()[0].techWrite);
  screen->setStatus(0, IoCheckStatus::problem);
  EXPECT_EQ(lastEntry().detail, QStringLiteral("Ventil → Problem"));
}

TEST_F(IosScreenTest, NumberAndLabelStayWhileTheTableScrollsSidewaysAndATapMovesNothing) {
  addPlant();
  for (int i = 0; i < 20; ++i)
    f.ctx()->settings->ioPoints().add(point(QStringLiteral("Reserve %1").arg(i), {}, IoKind::digitalIn));
  IoListScreen* screen = open();
  f.window()->resize(1366, 768);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
  QCoreApplication::sendPostedEvents();
  FrozenTableView* view = screen->view();
  QTableView* frozen = view->frozenView();
  QHeaderView* header = view->horizontalHeader();
  QScrollBar* sideways = view->horizontalScrollBar();
  const int number = int(IoListColumn::number), label = int(IoListColumn::label);
  const int type = int(IoListColumn::type), tag = int(IoListColumn::tag);

  // The label stands next to the number; both lie over the table's left edge.
  EXPECT_EQ(header->visualIndex(label), 1);
  ASSERT_TRUE(frozen->isVisible());
  EXPECT_EQ(view->frozenWidth(), header->sectionSize(number) + header->sectionSize(label));
  EXPECT_GE(frozen->width(), view->frozenWidth());
  ASSERT_GT(sideways->maximum(), 0);
  sideways->setValue(sideways->maximum());
  const QModelIndex firstLabel = screen->model()->index(0, label);
  EXPECT_EQ(frozen->visualRect(firstLabel).left(), header->sectionSize(number));
  EXPECT_EQ(frozen->indexAt(frozen->visualRect(firstLabel).center()), firstLabel);
  EXPECT_EQ(frozen->model()->data(firstLabel, Qt::ToolTipRole).toString(), QStringLiteral("Pumpe"));
  // Up and down they go with the rows.
  QScrollBar* down = view->verticalScrollBar();
  ASSERT_GT(down->maximum(), 0);
  down->setValue(down->maximum());
  EXPECT_EQ(frozen->verticalScrollBar()->value(), down->value());
  down->setValue(0);

  // Every kind's label fits the type column whole, at this width as at any other.
  for (IoKind kind : enumValues<IoKind>())
    EXPECT_LE(IoRowDelegate::cellWidth(io_check::kindLabel(kind)), header->sectionSize(type));

  // A tap on a cell half under the frozen columns leaves the table where it is: Qt would scroll
  // the pressed cell into sight a double-click interval after the press. A narrower window lets
  // the type column go that far.
  f.window()->resize(1000, 768);
  QCoreApplication::sendPostedEvents();
  const int cut = header->sectionPosition(type) - view->frozenWidth() + 20;
  sideways->setValue(cut);
  ASSERT_EQ(view->columnViewportPosition(type), view->frozenWidth() - 20);
  const QModelIndex typeCell = screen->model()->index(0, type);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    QPoint(view->frozenWidth() + 5, view->visualRect(typeCell).center().y()));
  QTest::qWait(QApplication::doubleClickInterval() + 200);
  EXPECT_EQ(sideways->value(), cut);

  // Scrolling to a cell: a frozen one is always in sight; another comes out from under them.
  view->scrollTo(screen->model()->index(25, label));
  EXPECT_EQ(sideways->value(), cut);
  EXPECT_GT(down->value(), 0);
  view->scrollTo(screen->model()->index(0, tag));
  EXPECT_EQ(view->columnViewportPosition(tag), view->frozenWidth());
}

TEST_F(IosScreenTest, CommentAndPhotoDialogsStoreAndRecordTheirChanges) {
  addPlant();
  IoListScreen* screen = open(QStringLiteral("monteur"));
  IoCommentDialog* comment = screen->openComment(4);
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->windowTitle(), QStringLiteral("Drehzahl"));
  EXPECT_EQ(comment->field()->toPlainText(), QStringLiteral("Umrichter tauschen"));
  comment->field()->setPlainText(QStringLiteral("  getauscht \n"));
  comment->accept();
  EXPECT_EQ(f.ctx()->settings->ioPoints()[4].comment, QStringLiteral("getauscht"));
  EXPECT_EQ(lastEntry().action, QStringLiteral("io_comment"));
  EXPECT_EQ(lastEntry().detail, QStringLiteral("Drehzahl: getauscht"));
  comment = screen->openComment(4);
  comment->field()->setPlainText(QStringLiteral("   "));
  comment->accept();
  EXPECT_TRUE(f.ctx()->settings->ioPoints()[4].comment.isEmpty());

  const QString png = m_dir.filePath(QStringLiteral("photo.png"));
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png));
  const QString huge = m_dir.filePath(QStringLiteral("huge.jpg"));
  QFile big(huge);
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.resize(IoPhotoDialog::kMaxPhotoBytes + 1);
  big.close();

  IoPoint withBroken = f.ctx()->settings->ioPoints()[0];
  withBroken.photos = {QStringLiteral("bm90IGFuIGltYWdl")};  // "not an image"
  f.ctx()->settings->ioPoints().updateAt(0, withBroken);
  IoPhotoDialog* photos = screen->openPhotos(0);
  ASSERT_NE(photos, nullptr);
  EXPECT_EQ(photos->windowTitle(), QStringLiteral("I/Os: Pumpe"));
  WAIT_EQ(photos->shown().size(), 1);
  EXPECT_TRUE(photos->shown()[0].isNull());  // shown as a broken image
  EXPECT_FALSE(photos->emptyLabel()->isVisibleTo(photos));

  photos->addFile(png);
  WAIT_EQ(f.ctx()->settings->ioPoints()[0].photos.size(), 2);
  EXPECT_EQ(lastEntry().action, QStringLiteral("io_photo_add"));
  EXPECT_EQ(lastEntry().detail, QStringLiteral("Pumpe (#2)"));
  WAIT_EQ(photos->shown().size(), 2);

  // A tap on a thumbnail shows the photo large and removes nothing.
  QTest::mouseClick(photos->findChild<QLabel*>(QStringLiteral("photo1")), Qt::LeftButton);
  auto* large = photos->findChild<IoPhotoView*>();
  ASSERT_NE(large, nullptr);
  WAIT_TRUE(large->decoded());
  EXPECT_EQ(large->image().size(), QSize(40, 20));  // a small photo is not blown up
  EXPECT_EQ(large->windowTitle(), QStringLiteral("I/Os: Pumpe — 2 / 2"));
  EXPECT_EQ(f.ctx()->settings->ioPoints()[0].photos.size(), 2);
  large->accept();
  // A photo larger than the screen is shown whole, as large as the view allows.
  QImage wide(4000, 1000, QImage::Format_RGB32);
  wide.fill(Qt::green);
  QByteArray wideBytes;
  QBuffer wideBuffer(&wideBytes);
  wideBuffer.open(QIODevice::WriteOnly);
  wide.save(&wideBuffer, "PNG");
  IoPhotoView fitted(QStringLiteral("wide"), QString::fromLatin1(wideBytes.toBase64()), photos);
  WAIT_TRUE(fitted.decoded());
  const QSize bound = fitted.bound() * fitted.devicePixelRatioF();
  EXPECT_EQ(fitted.image().width(), bound.width());
  EXPECT_EQ(fitted.image().height(), bound.width() / 4);
  EXPECT_EQ(photos->openPhoto(2), nullptr);
  EXPECT_EQ(photos->shown()[1].size(), QSize(IoPhotoDialog::kThumbSize, IoPhotoDialog::kThumbSize));
  EXPECT_EQ(QByteArray::fromBase64(f.ctx()->settings->ioPoints()[0].photos[1].toLatin1()), [&] {
    QFile file(png);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }());

  // Over 10 MB: refused with a message, nothing stored.
  photos->addFile(huge);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Das Foto ist größer als 10 MB."));
  EXPECT_EQ(f.ctx()->settings->ioPoints()[0].photos.size(), 2);

  // A removal goes by the photo, not its place: with the thumbnails not yet rebuilt after the first
  // photo went, the second thumbnail's button still removes the second photo.
  const QStringList before = f.ctx()->settings->ioPoints()[0].photos;
  ASSERT_EQ(before.size(), 2);
  WAIT_EQ(photos->shown().size(), 2);
  QToolButton* second = photos->findChild<QWidget*>(QStringLiteral("photo1"))
                            ->findChild<QToolButton*>(QStringLiteral("removePhoto"));
  f.ctx()->settings->ioPoints().edit(f.ctx()->settings->ioPoints()[0].id,
                                     [](IoPoint& point) { point.photos.removeFirst(); });
  second->click();
  EXPECT_TRUE(f.ctx()->settings->ioPoints()[0].photos.isEmpty());
  f.ctx()->settings->ioPoints().edit(f.ctx()->settings->ioPoints()[0].id,
                                     [&before](IoPoint& point) { point.photos = {before[1]}; });
  WAIT_EQ(photos->shown().size(), 1);
  EXPECT_FALSE(photos->shown()[0].isNull());
  EXPECT_EQ(cell(screen, 0, IoListColumn::photos), QStringLiteral("1"));
  photos->removePhoto(before[1]);
  WAIT_TRUE(photos->emptyLabel()->isVisibleTo(photos));
  EXPECT_EQ(photos->emptyLabel()->text(), QStringLiteral("Noch keine Einträge."));
}

TEST_F(IosScreenTest, EditDialogFollowsTheKindRuleAndSavesNewAndExistingPoints) {
  IoPoint stored =
      point(QStringLiteral("Zähler"), QStringLiteral("Energy"), IoKind::analogIn, QStringLiteral("LREAL"));
  stored.status = IoCheckStatus::checked;
  stored.comment = QStringLiteral("geeicht");
  f.ctx()->settings->ioPoints().add(stored);
  IoListScreen* screen = open();

  IoEditDialog* dialog = screen->openEditor(std::nullopt);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->kindBox()->currentText(), QStringLiteral("Digitaler Eingang"));
  EXPECT_EQ(dialog->dataTypeBox()->currentText(), QStringLiteral("BOOL"));
  EXPECT_TRUE(dialog->checks()->allFine());                   // a point may wait for its tag
  dialog->kindBox()->setCurrentIndex(int(IoKind::analogIn));  // the default type follows the kind
  EXPECT_EQ(dialog->dataTypeBox()->currentText(), QStringLiteral("REAL"));
  dialog->dataTypeBox()->setCurrentText(QStringLiteral("DINT"));
  dialog->kindBox()->setCurrentIndex(int(IoKind::digitalOut));  // a type chosen by hand stays
  EXPECT_EQ(dialog->dataTypeBox()->currentText(), QStringLiteral("DINT"));
  dialog->plantIdField()->setText(QStringLiteral(" HK2.Y1 "));
  dialog->labelField()->setText(QStringLiteral(" Klappe "));
  dialog->tagField()->setText(QStringLiteral("DO_Valve"));
  dialog->cableField()->setText(QStringLiteral(" 1W7 "));
  dialog->technicianBox()->setChecked(true);
  dialog->accept();
  ASSERT_EQ(f.ctx()->settings->ioPoints().size(), 2);
  const IoPoint added = f.ctx()->settings->ioPoints()[1];
  EXPECT_TRUE(added.id.startsWith(QStringLiteral("io_")));
  EXPECT_EQ(added.kind, IoKind::digitalOut);
  EXPECT_EQ(added.dataType, DataType::doubleInt);
  EXPECT_EQ(added.plantId, QStringLiteral("HK2.Y1"));  // trimmed
  EXPECT_EQ(added.label, QStringLiteral(" Klappe "));  // as typed
  EXPECT_EQ(added.cable, QStringLiteral("1W7"));
  EXPECT_TRUE(added.techWrite);

  // A stored type the dialog does not offer stays, after the offered ones; the check stays too.
  dialog = screen->openEditor(0);
  QStringList types;
  for (int i = 0; i < dialog->dataTypeBox()->count(); ++i) types << dialog->dataTypeBox()->itemText(i);
  EXPECT_EQ(types, QStringList({"BOOL", "SINT", "INT", "DINT", "REAL", "LREAL"}));
  EXPECT_EQ(dialog->dataTypeBox()->currentText(), QStringLiteral("LREAL"));
  dialog->unitField()->setText(QStringLiteral("kWh"));
  dialog->accept();
  const IoPoint edited = f.ctx()->settings->ioPoints()[0];
  EXPECT_EQ(edited.id, stored.id);
  EXPECT_EQ(edited.dataType, DataType::longReal);
  EXPECT_EQ(edited.unit, QStringLiteral("kWh"));
  EXPECT_EQ(edited.status, IoCheckStatus::checked);
  EXPECT_EQ(edited.comment, QStringLiteral("geeicht"));
}

TEST_F(IosScreenTest, ExportImportAndAFileThatCannotBeRead) {
  const QString home = m_dir.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Downloads")));
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.toUtf8());
  addPlant();
  IoListScreen* screen = open();
  const QString before = dateTimeStamp();
  screen->fileActions()->exportSheet(false);
  WAIT_TRUE(f.window()->currentMessage().startsWith(QStringLiteral("Exportiert nach: ")));
  const QString path = f.window()->currentMessage().mid(QStringLiteral("Exportiert nach: ").size());
  const QString name = QFileInfo(path).fileName();
  EXPECT_TRUE(name == QStringLiteral("IOs_%1.csv").arg(before) ||
              name == QStringLiteral("IOs_%1.csv").arg(dateTimeStamp()))
      << name.toStdString();

  screen->fileActions()->importFile(path);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("8 Variablen importiert."));
  ASSERT_EQ(f.ctx()->settings->ioPoints().size(), 16);
  EXPECT_EQ(f.ctx()->settings->ioPoints()[8].label, QStringLiteral("Pumpe"));
  EXPECT_EQ(f.ctx()->settings->ioPoints()[12].dataType, DataType::real);  // the kind's type, not DINT

  // A broken workbook adds nothing and says why.
  screen->fileActions()->importFile(QStringLiteral(VELMORA_FIXTURES "/xlsx/truncated.xlsx"));
  WAIT_TRUE(!f.window()->currentMessage().startsWith(QStringLiteral("8 ")));
  EXPECT_FALSE(f.window()->currentMessage().isEmpty());
  EXPECT_EQ(f.ctx()->settings->ioPoints().size(), 16);

  // A file that would take the list one point past its ceiling adds nothing and says so.
  const QString tooMany = m_dir.filePath(QStringLiteral("too_many.csv"));
  QFile many(tooMany);
  ASSERT_TRUE(many.open(QIODevice::WriteOnly));
  many.write(QByteArray("a,b\n").repeated(ListImport::kMaxEntries - 16 + 1));
  many.close();
  screen->fileActions()->importFile(tooMany);
  WAIT_EQ(
      f.window()->currentMessage(),
      QStringLiteral("Mit dieser Datei hätte die Liste mehr als 100000 Einträge; nichts wurde importiert."));
  EXPECT_EQ(f.ctx()->settings->ioPoints().size(), 16);
  qputenv("HOME", oldHome);
}

TEST_F(IosScreenTest, CableListAssignsNumbersByRemark) {
  IoPoint pump = point(QStringLiteral("pumpe hk1"), QStringLiteral("P1"), IoKind::digitalOut);
  IoPoint fan = point(QStringLiteral("Lüfter"), QStringLiteral("F1"), IoKind::digitalOut);
  fan.cable = QStringLiteral("1W1");
  f.ctx()->settings->ioPoints().add({pump, fan});
  const QString list = m_dir.filePath(QStringLiteral("kabel.csv"));
  QFile file(list);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "Nr,Kabelbezeichnung,Typ,Bemerkung\n"
      "1,-1W123 (NYM),NYM,  Pumpe   HK1\n"
      "2,-1W124,NYM,Lüfter\n"
      "3,-1W125,NYM,Pumpe HK1\n");
  file.close();
  IoListScreen* screen = open();
  qRegisterMetaType<CableDialog*>();
  QSignalSpy opened(screen->fileActions(), &IoFileActions::cableDialogOpened);
  screen->fileActions()->openCableList(list);
  WAIT_EQ(opened.size(), 1);
  auto* dialog = opened[0][0].value<CableDialog*>();
  EXPECT_EQ(dialog->headerRow(), 6);  // beyond this file: no header, no columns
  EXPECT_EQ(dialog->cableBox()->currentIndex(), -1);
  dialog->headerField()->setText(QString());
  QTest::keyClicks(dialog->headerField(), QStringLiteral("1"));
  EXPECT_EQ(dialog->cableBox()->currentText(), QStringLiteral("B: Kabelbezeichnung"));
  EXPECT_EQ(dialog->remarkBox()->currentText(), QStringLiteral("D: Bemerkung"));

  // A pattern that is no regular expression says why and assigns nothing.
  dialog->patternField()->setText(QStringLiteral("1W(\\d+"));
  EXPECT_FALSE(dialog->assignButton()->isEnabled());
  EXPECT_FALSE(dialog->checks()->reason(dialog->patternField()).isEmpty());
  dialog->assign();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(f.ctx()->settings->ioPoints()[0].cable.isEmpty());

  dialog->patternField()->clear();                                           // the default pattern
  dialog->assignButton()->click();                                           // matched on a worker
  WAIT_EQ(f.ctx()->settings->ioPoints()[0].cable, QStringLiteral("1W123"));  // the first row wins
  EXPECT_EQ(f.ctx()->settings->ioPoints()[1].cable, QStringLiteral("1W1"));  // filled: skipped, 1W124 taken
  EXPECT_EQ(f.window()->currentMessage(),
            QStringLiteral("1 Kabelnummer zugeordnet · 1 Kabel ohne Treffer · 1 übersprungen"));

  // An empty file says so and opens nothing.
  const QString empty = m_dir.filePath(QStringLiteral("leer.csv"));
  QFile(empty).open(QIODevice::WriteOnly);
  screen->fileActions()->openCableList(empty);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Datei leer oder nicht lesbar"));
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(IosScreenTest, PrintoutNumbersTheShownRowsAndAddsTheirPhotos) {
  addPlant();
  QImage image(30, 30, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  IoPoint withPhoto = f.ctx()->settings->ioPoints()[2];
  withPhoto.plantId = QStringLiteral("HK1.B1");
  withPhoto.photos = {QString::fromLatin1(png.toBase64()), QStringLiteral("kaputt!")};
  f.ctx()->settings->ioPoints().updateAt(2, withPhoto);
  f.ctx()->settings->setProjectName(QStringLiteral("Anlage Nord"));
  IoListScreen* screen = open();
  screen->filterBar()->searchField()->editor()->setText(QStringLiteral("vorlauf"));

  // Under the heading: whose list, when and by whom.
  const IoPrintStamp stamp{QStringLiteral("Anlage Nord"), QStringLiteral("admin"),
                           QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9))};
  const Report report = IoReport::build(screen->model()->shownPoints(), stamp);
  EXPECT_EQ(report.heading, QStringLiteral("Velmora — I/Os"));
  EXPECT_EQ(report.subheading,
            QStringLiteral("Projekt: Anlage Nord  ·  Datum: 2026-03-01 14:05  ·  Gedruckt von: admin"));
  EXPECT_EQ(IoReport::stampText({{}, QStringLiteral("admin"), {}}), QStringLiteral("Gedruckt von: admin"));
  EXPECT_EQ(report.columns,
            QStringList({"#", "Markiert", "AKS", "Bezeichnung", "Variable / Tag-Name", "Anschluss", "Kabel",
                         "Typ", "Einheit", "Status", "Kommentar", "Monteur", "Fotos"}));
  ASSERT_EQ(report.rows.size(), 1);
  EXPECT_EQ(report.rows[0], QStringList({"1", "", "HK1.B1", "Vorlauf", "AI_Temp", "", "",
                                         "Temperatur-Eingang", "°C", "Problem", "", "", "2"}));
  ASSERT_EQ(report.imageGroups.size(), 1);
  EXPECT_EQ(report.imageGroups[0].caption, QStringLiteral("HK1.B1  ·  Vorlauf"));
  EXPECT_EQ(report.imageGroups[0].images, QList<QByteArray>({png}));  // the broken one is left out

  // The printed page carries the list's own stamp: this project, this user, today.
  const IoPrintStamp printed = screen->fileActions()->printStamp();
  EXPECT_EQ(printed.project, QStringLiteral("Anlage Nord"));
  EXPECT_EQ(printed.user, QStringLiteral("admin"));
  const QByteArray pdf = velmora::testing::await(IoReport::printout(screen->model()->shownPoints(), printed));
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  const auto document = Poppler::Document::loadFromData(pdf);
  ASSERT_TRUE(document && document->numPages() > 0);
  const QString text = document->page(0)->text(QRectF());
  EXPECT_TRUE(text.contains(QStringLiteral("Projekt: Anlage Nord"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Gedruckt von: admin"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QDate::currentDate().toString(Qt::ISODate))) << text.toStdString();
  // Without photos there is no photo section.
  EXPECT_TRUE(IoReport::build({f.ctx()->settings->ioPoints()[0]}, stamp).imageGroups.isEmpty());
}

TEST_F(IosScreenTest, ThePrintoutKeepsTheOrderOfTheStatusSort) {
  addPlant();
  IoListScreen* screen = open();
  screen->filterBar()->sortToggle()->click();
  // Problems first, then open, not present, checked; the list's order within each.
  const QStringList order = {"Vorlauf",           "Pumpe",   "Sollwert", "Drehzahl", "Fühler",
                             "Pumpe Rückmeldung", "Rohwert", "Ventil"};
  const QList<IoPoint> shown = screen->model()->shownPoints();
  QStringList labels;
  for (const IoPoint& point : shown) labels.append(point.label);
  ASSERT_EQ(labels, order);
  const Report report = IoReport::build(shown, {});
  ASSERT_EQ(report.rows.size(), order.size());
  for (int i = 0; i < order.size(); ++i) {
    EXPECT_EQ(report.rows[i][0], QString::number(i + 1));
    EXPECT_EQ(report.rows[i][3], order[i]);
  }
  // On paper too: each label below the one before it.
  const QByteArray pdf = velmora::testing::await(IoReport::printout(shown, {}));
  const auto document = Poppler::Document::loadFromData(pdf);
  ASSERT_TRUE(document && document->numPages() > 0);
  const auto page = document->page(0);
  double previous = -1;
  for (const char* label : {"Vorlauf", "Sollwert", "Rohwert", "Ventil"}) {
    const QList<QRectF> found = page->search(QString::fromUtf8(label));
    ASSERT_FALSE(found.isEmpty()) << label;
    EXPECT_GT(found.first().top(), previous) << label;
    previous = found.first().top();
  }
}

TEST_F(IosScreenTest, HomeTileOpensTheListWithoutASearch) {
  f.ctx()->filters->set(QStringLiteral("ios.search"), QStringLiteral("X1"));
  f.signIn();
  f.window()->show();
  auto* home = qobject_cast<HomeScreen*>(f.window()->currentScreen());
  ASSERT_NE(home, nullptr);
  home->openTile(QStringLiteral("ios"));
  auto* screen = qobject_cast<IoListScreen*>(f.window()->currentScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), QStringLiteral("I/Os"));
  EXPECT_EQ(screen->filterBar()->searchField()->text(), QStringLiteral("X1"));  // the remembered one
}
