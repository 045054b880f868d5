/*
 * Builds the fault list screen and ties its filter, row actions, editor, printing and file
 * exchange together. The filter lives in m_model: the text field and both chips change it there
 * and then call refresh(), which redraws the count line and picks the list or the empty message.
 * Changes in the stored list or in FaultMonitor refresh the model first and the screen second. Row
 * actions arrive from the delegate as positions in the stored list and end in a settings change, a
 * controller write or a dialog. Reports, sheets, sharing and import run asynchronously and come
 * back through continuations bound to this screen.
 */
#include "ui/screens/faults/faults_screen.h"

#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/exchange/file_io.h"
#include "core/exchange/file_stamp.h"
#include "core/exchange/list_import.h"
#include "core/exchange/share_helper.h"
#include "core/faults/fault_io.h"
#include "core/faults/fault_monitor.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/controller_write.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/navigator.h"
#include "ui/pdf/print_helper.h"
#include "ui/screens/faults/fault_dialog.h"
#include "ui/screens/faults/fault_list_model.h"
#include "ui/screens/faults/fault_report.h"
#include "ui/theme/theme.h"
#include "ui/widgets/chip_button.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/read_failure.h"
#include "ui/widgets/share_menu.h"
#include "ui/widgets/spacing.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrentRun>

namespace velmora {

namespace {

// The subject of every shared fault file, the same in every language.
const QString kShareSubject = QStringLiteral("Störungen");
const QString kImportText = QStringLiteral("Import CSV/Excel");

// The result of one encoding run. Callers look at error first: if it is empty, they pass bytes on
// as the finished file.
struct SheetFile {
  QByteArray bytes;
  QString error;
};

// The table encoded off the UI thread (writing a workbook goes through the disk).
QFuture<SheetFile> encodeSheet(const QList<Fault>& faults, bool xlsx) {
  // The lambda holds its own copy of the list, so the worker thread never reads the settings while
  // the UI thread may be changing them. CSV reports no error. For a workbook, empty bytes mark the
  // failure, and the error text is dropped when bytes were produced.
  return QtConcurrent::run([faults, xlsx] {
    if (!xlsx) return SheetFile{FaultIo::toCsv(faults).toUtf8(), {}};
    QString error;
    const QByteArray bytes = FaultIo::toXlsx(faults, &error);
    return SheetFile{bytes, bytes.isEmpty() ? error : QString()};
  });
}

QString extension(bool xlsx) {
  return xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

}  // namespace

FaultsScreen::FaultsScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_model(new FaultListModel(ctx->settings, ctx->faults, this)),
      m_delegate(new FaultRowDelegate(this)),
      m_view(new QListView),
      m_exchange(addActionButton(QStringLiteral("import_export"))),
      m_exchangeMenu(new QMenu(this)),
      m_share(addActionButton(QStringLiteral("share"))),
      m_print(addActionButton(QStringLiteral("print"))),
      m_add(addActionButton(QStringLiteral("add"))),
      m_filterLabel(new QLabel(QStringLiteral("Filter"))),
      m_markedChip(chipButton(QStringLiteral("markedChip"))),
      m_activeChip(chipButton(QStringLiteral("activeChip"))),
      m_count(new QLabel),
      m_empty(new EmptyState),
      m_stack(new QStackedWidget) {
  m_exchange->setObjectName(QStringLiteral("exchangeButton"));
  m_exchange->setMenu(m_exchangeMenu);
  // With InstantPopup a click opens the menu at once, so the button needs no clicked handler of
  // its own.
  m_exchange->setPopupMode(QToolButton::InstantPopup);
  // The tooltip is the same in every language.
  m_exchange->setToolTip(QStringLiteral("CSV / Excel"));
  makeShareMenu(
      m_share, this, [this] { sharePdf(); }, [this](bool workbook) { shareSheet(workbook); });
  m_print->setObjectName(QStringLiteral("printButton"));
  connect(m_print, &QToolButton::clicked, this, &FaultsScreen::print);
  m_add->setObjectName(QStringLiteral("addButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });

  auto* column = new QVBoxLayout;
  column->setContentsMargins(spacing::kListScreenPadding);
  column->setSpacing(6);
  auto* filterRow = new QHBoxLayout;
  filterRow->setSpacing(spacing::kGap);
  filterRow->addWidget(m_filterLabel);
  // Created in the body and not in the initializer list. Its callback reaches the model, the count
  // label and the stack through setFilterText(), and these exist by now.
  m_filter = new PersistentFilterField(ctx->filters, QStringLiteral("faults.search"),
                                       [this](const QString& text) { setFilterText(text); });
  filterRow->addWidget(m_filter, 1);
  filterRow->addWidget(m_markedChip);
  filterRow->addWidget(m_activeChip);
  column->addLayout(filterRow);
  // Each filter control copies the current filter, changes its own field and sets the whole filter
  // again. Starting from a fresh FaultFilter would drop the search text and the state of the other
  // chip.
  connect(m_markedChip, &QToolButton::toggled, this, [this](bool on) {
    FaultFilter filter = m_model->filter();
    filter.markedOnly = on;
    m_model->setFilter(filter);
    refresh();
  });
  connect(m_activeChip, &QToolButton::toggled, this, [this](bool on) {
    FaultFilter filter = m_model->filter();
    filter.activeOnly = on;
    m_model->setFilter(filter);
    refresh();
  });

  m_count->setObjectName(QStringLiteral("faultCount"));
  theme::setTextSize(m_count, 11);
  column->addWidget(m_count);

  m_view->setObjectName(QStringLiteral("faultList"));
  m_view->setModel(m_model);
  m_view->setItemDelegate(m_delegate);
  // The view measures one row and uses that size for the others, which keeps long lists quick to
  // lay out. A delegate with rows of different heights would be drawn wrongly with this flag.
  m_view->setUniformItemSizes(true);
  // Rows are not selected. A tap takes effect through the delegate's triggered signal, which is
  // connected to onAction() below.
  m_view->setSelectionMode(QAbstractItemView::NoSelection);
  m_view->setFocusPolicy(Qt::NoFocus);
  // Delivers mouse moves to the list even while no button is held down.
  m_view->setMouseTracking(true);
  m_view->setFrameShape(QFrame::NoFrame);
  m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_view->setStyleSheet(QStringLiteral("#faultList { background: %1; border-radius: 12px; padding: 4px 0; }")
                            .arg(theme::kSurface.name()));
  m_stack->addWidget(m_view);
  m_stack->addWidget(m_empty);
  column->addWidget(m_stack, 1);
  bodyLayout()->addLayout(column, 1);

  connect(m_delegate, &FaultRowDelegate::triggered, this, &FaultsScreen::onAction);
  // The model has to refresh before the screen does, because refresh() reads the row count and the
  // total from it. In the other order the count line would show the previous numbers.
  connect(&ctx->settings->faults(), &ProjectListBase::changed, this, [this] {
    m_model->refresh();
    refresh();
  });
  connect(ctx->faults, &FaultMonitor::changed, this, [this] {
    m_model->refresh();
    refresh();
  });
  connect(ctx->eip, &EipService::linkChanged, this, &FaultsScreen::refreshLink);
  connect(ctx->auth, &AuthService::changed, this, &FaultsScreen::refreshActions);
  // Also fills the menu, sets the role-dependent parts and draws the first count, since
  // retranslate() runs refreshActions(), which ends in refresh(). The widgets and the stack pages
  // must be in place before this call.
  retranslate();
  refreshLink();
}

bool FaultsScreen::programmer() const {
  return context()->auth->isProgrammer();
}

void FaultsScreen::retranslate() {
  setTitle(tr("Faults"));
  m_print->setToolTip(tr("Print"));
  m_add->setToolTip(tr("Add fault"));
  m_markedChip->setText(tr("Marked"));
  m_activeChip->setText(tr("Active"));
  m_empty->setText(tr("No entries yet."));
  refreshActions();
}

// Runs after a language change and after each change reported by AuthService, so a sign-in or
// sign-out takes effect while the screen is open. Clearing the menu deletes the actions it owns
// together with their connections, so the entries neither pile up nor fire twice. Import is added
// for programmers alone.
void FaultsScreen::refreshActions() {
  const bool isProgrammer = programmer();
  m_exchangeMenu->clear();
  // The entries are the same in every language.
  connect(m_exchangeMenu->addAction(QStringLiteral("Export CSV")), &QAction::triggered, this,
          [this] { exportSheet(false); });
  connect(m_exchangeMenu->addAction(QStringLiteral("Export Excel (.xlsx)")), &QAction::triggered, this,
          [this] { exportSheet(true); });
  if (isProgrammer)
    connect(m_exchangeMenu->addAction(kImportText), &QAction::triggered, this, &FaultsScreen::chooseImport);
  m_add->setVisible(isProgrammer);
  m_delegate->setProgrammer(isProgrammer);
  refresh();
}

void FaultsScreen::refreshLink() {
  const bool connected = context()->eip->connected();
  // m_connected starts as false, so the call in the constructor does nothing unless the link is
  // already up. Later signals that repeat the known state cause no repaint.
  if (connected == m_connected) return;
  m_connected = connected;
  m_delegate->setConnected(connected);
  m_view->viewport()->update();
}

// Rebuilds the count line from the model and the monitor. With 3 of 12 faults shown and 2
// unreadable it reads "3 / 12  ·  2 unknown"; the last part is left out when nothing is unknown.
void FaultsScreen::refresh() {
  QString count = QStringLiteral("%1 / %2").arg(m_model->rowCount()).arg(m_model->total());
  // Counted over the whole list: a fault whose tag cannot be read may hide a real alarm, so the
  // line then takes the "cannot read" colour.
  const int unknown = context()->faults->unknownCount();
  if (unknown > 0) count += QStringLiteral("  ·  ") + tr("%1 unknown").arg(unknown);
  m_count->setText(count);
  const QColor colour = unknown > 0 ? read_failure::colour() : theme::kTextHint;
  // HexArgb keeps the colour's alpha, which the plain name() would drop.
  const QString look = QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb));
  // Setting a style sheet makes Qt restyle the label even if the text is the same, and this method
  // runs on each monitor change, so an unchanged look is skipped.
  if (m_count->styleSheet() != look) m_count->setStyleSheet(look);
  // Decided by the total and not by the shown rows: a filter that matches nothing leaves a blank
  // list, while "No entries yet." is kept for a project without faults.
  m_stack->setCurrentWidget(m_model->total() == 0 ? static_cast<QWidget*>(m_empty) : m_view);
  m_view->viewport()->update();
}

void FaultsScreen::setFilterText(const QString& text) {
  FaultFilter filter = m_model->filter();
  filter.text = text;
  m_model->setFilter(filter);
  refresh();
}

// The position is an index into the stored list, not a row of the filtered view. It is checked
// against the current size because the list can have shrunk since the row was drawn. Acknowledge,
// reset and mark are open to everybody; edit and remove check the role here again, whatever
// buttons the delegate shows.
void FaultsScreen::onAction(FaultRowDelegate::Action action, int position) {
  const QList<Fault> faults = context()->settings->faults();
  if (position < 0 || position >= faults.size()) return;
  switch (action) {
    case FaultRowDelegate::Action::acknowledge:
      acknowledge(position);
      break;
    case FaultRowDelegate::Action::reset:
      acknowledge(position, true);
      break;
    case FaultRowDelegate::Action::mark:
      context()->settings->setFaultMarked(faults[position].id, !faults[position].marked);
      break;
    case FaultRowDelegate::Action::edit:
      if (programmer()) openEditor(position);
      break;
    case FaultRowDelegate::Action::remove:
      // The fault's index is looked up by id in the live list, since the local variable is only a
      // snapshot.
      if (programmer())
        deleteWithUndo(context()->navigator, context()->settings->faults(),
                       context()->settings->faults().indexOf(faults[position].id));
      break;
  }
}

// Does nothing for a position out of range, a fault without an acknowledge tag or a missing
// controller link.
void FaultsScreen::acknowledge(int position, bool reset) {
  const QList<Fault> faults = context()->settings->faults();
  if (position < 0 || position >= faults.size()) return;
  const Fault fault = faults[position];
  if (fault.ackTag.isEmpty() || !context()->eip->connected()) return;
  // A fault with ackValue 4 writes 4 when acknowledged and 0 when reset. The same value goes into
  // the audit detail, so the record matches what was sent.
  const qint64 value = reset ? 0 : fault.ackValue;
  ControllerWrite::send(context(), {fault.ackTag, {}}, value,
                        {reset ? audit::kFaultAckOff : audit::kFaultAck, audit::faultAckDetail(fault, value)},
                        this, [this, reset](const PlcWriteResult& result) {
                          // The success message waits for the controller's result. When nothing
                          // was written, this callback stays silent.
                          if (result.written)
                            context()->navigator->showMessage(reset ? tr("Reset") : tr("Acknowledged"),
                                                              kMessageBriefMs, MessageTone::success);
                        });
}

// Returns null for users who are not programmers and for a position out of range. The dialog is
// opened without blocking and deletes itself on close, so callers must not keep the pointer beyond
// that.
FaultDialog* FaultsScreen::openEditor(std::optional<int> position) {
  if (!programmer()) return nullptr;
  std::optional<Fault> fault;
  if (position) {
    const QList<Fault> faults = context()->settings->faults();
    if (*position < 0 || *position >= faults.size()) return nullptr;
    fault = faults[*position];
  }
  auto* dialog = new FaultDialog(fault, context()->tags, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const bool adding = !fault.has_value();
  // The deletion on close is deferred to the event loop, so the dialog is still alive when
  // accepted arrives and its fault can be read. Whether to add or update was fixed when the dialog
  // opened.
  connect(dialog, &QDialog::accepted, this, [this, dialog, adding] {
    SettingsService* settings = context()->settings;
    const Fault saved = dialog->fault();
    if (adding)
      settings->faults().add(saved);
    else  // by id: the list may have changed while the dialog was open
      settings->faults().update(saved);
  });
  dialog->open();
  return dialog;
}

// Built from the filtered rows, so the filter shapes the printout and the PDF, while the sheets
// take the stored list. Each fault's state is asked from the monitor during the build.
Report FaultsScreen::report() const {
  const FaultMonitor* monitor = context()->faults;
  return FaultReport::build(m_model->shownFaults(), [monitor](const Fault& f) { return monitor->state(f); });
}

void FaultsScreen::fail(const QString& text) {
  context()->navigator->showMessage(text, kMessageMs, MessageTone::error);
}

void FaultsScreen::print() {
  const Report shown = report();
  // Binding the continuation to this screen runs it on the UI thread and drops it if the screen is
  // destroyed first. The orientation is carried along because the print step needs it after the
  // report has gone out of scope.
  ReportWriter::writeAsync(shown).then(this, [this, orientation = shown.orientation](const QByteArray& pdf) {
    // Empty bytes are the sign that the report could not be written, so the print dialog is not
    // opened.
    if (pdf.isEmpty()) return fail(tr("Printing failed: %1").arg(tr("The report could not be written.")));
    PrintHelper::printWithDialog(this, pdf, orientation).then(this, [this](const QString& error) {
      if (!error.isEmpty()) fail(tr("Printing failed: %1").arg(error));
    });
  });
}

void FaultsScreen::sharePdf() {
  const Report shown = report();
  ReportWriter::writeAsync(shown).then(this, [this, orientation = shown.orientation](const QByteArray& pdf) {
    if (pdf.isEmpty()) return fail(tr("Printing failed: %1").arg(tr("The report could not be written.")));
    ShareHelper()
        .shareBytes(QStringLiteral("Stoerungen.pdf"), pdf, kShareSubject)
        .then(this, [this](const FileResult& shared) {
          if (!shared.ok()) fail(tr("Printing failed: %1").arg(shared.error));
        });
  });
}

void FaultsScreen::shareSheet(bool xlsx) {
  // The name is fixed before the encoding starts, so its stamp belongs to the moment of the
  // request and not to the moment the file is ready.
  const QString name = QStringLiteral("Stoerungen_%1.%2").arg(dateStamp(), extension(xlsx));
  encodeSheet(context()->settings->faults(), xlsx).then(this, [this, name](const SheetFile& file) {
    if (!file.error.isEmpty()) return fail(file.error);
    ShareHelper().shareBytes(name, file.bytes, kShareSubject).then(this, [this](const FileResult& shared) {
      if (!shared.ok()) fail(shared.error);
    });
  });
}

// Follows the same path as shareSheet() but saves the bytes through FileIo, takes its stamp from
// dateTimeStamp() and confirms with the path that was written.
void FaultsScreen::exportSheet(bool xlsx) {
  const QString name = QStringLiteral("Stoerungen_%1.%2").arg(dateTimeStamp(), extension(xlsx));
  encodeSheet(context()->settings->faults(), xlsx).then(this, [this, name](const SheetFile& file) {
    if (!file.error.isEmpty()) return fail(file.error);
    FileIo::saveBytes(name, file.bytes).then(this, [this](const FileResult& saved) {
      if (!saved.ok()) return fail(saved.error);
      context()->navigator->showMessage(tr("Exported to:") + QLatin1Char(' ') + saved.path, kMessageMs,
                                        MessageTone::success);
    });
  });
}

// Opens the file chooser without blocking; the chosen path goes to importFile().
void FaultsScreen::chooseImport() {
  if (!programmer()) return;
  auto* dialog = new QFileDialog(this, kImportText, FileIo::dialogFolder());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(tr("Spreadsheets (*.csv *.xlsx *.xls *.txt)"));
  connect(dialog, &QFileDialog::fileSelected, this, &FaultsScreen::importFile);
  dialog->open();
}

void FaultsScreen::importFile(const QString& path) {
  // Checked again because the user can change while the file chooser is open, and because this
  // method can be called directly.
  if (!programmer()) return;
  // Each row is turned into a fault by FaultIo::faultFromRow. The screen is not refreshed here; it
  // redraws when the list emits changed.
  ListImport::importFile(path, context()->settings->faults(), &FaultIo::faultFromRow)
      .then(this, [this](const ImportOutcome& outcome) {
        if (!outcome.ok()) return fail(outcome.error);
        context()->navigator->showMessage(tr("Imported %n variable(s).", nullptr, int(outcome.added)),
                                          kMessageMs, MessageTone::success);
      });
}

}  // namespace velmora
