/*
 * Runs the I/O checklist screen by joining the project's point list, the table model, the row
 * delegate, the filter bar and the live value poller. A click in a row arrives in onAction() as an
 * action and a position in the stored list, and the handlers look the point up afresh through
 * pointAt(). Edits go into the stored list, whose changed signal brings the summary up to date
 * through refreshList(). Values for the controller pass through writeOutput(), which checks link
 * and role again before sending. Language, role and link changes each have their own refresh
 * function, and the constructor ends by running them once.
 */
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/screens/plans/plan_screen.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/io_check/io_live_values.h"
#include "core/io_check/io_output.h"
#include "core/plc/eip_service.h"
#include "core/store/filter_store.h"
#include "core/store/settings_service.h"
#include "ui/frame/controller_write.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/navigator.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/io_check/io_comment_dialog.h"
#include "ui/screens/io_check/io_edit_dialog.h"
#include "ui/screens/io_check/io_file_actions.h"
#include "ui/screens/io_check/io_filter_bar.h"
#include "ui/screens/io_check/io_photo_cache.h"
#include "ui/screens/io_check/io_photo_dialog.h"
#include "ui/screens/io_check/io_table_model.h"
#include "ui/theme/theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/frozen_table_view.h"
#include "ui/widgets/share_menu.h"
#include "ui/widgets/spacing.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

using Action = IoRowDelegate::Action;

// InstantPopup opens the menu on the press itself, so the button needs no click handler. Returning
// the button lets the call stand in the constructor's initializer list.
QToolButton* menuButton(QToolButton* button, QMenu* menu, const char* name) {
  button->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  return button;
}

// The remembered search becomes the given one when that is not blank.
FilterStore* withSearch(FilterStore* filters, const QString& search) {
  // This has to happen before the filter bar is built, since the bar takes its first texts from
  // the store. A search of " K12 " is stored as "K12".
  if (!search.trimmed().isEmpty()) filters->set(QString::fromLatin1(io_check::kSearchKey), search.trimmed());
  return filters;
}

}  // namespace

// Members are built in the order the header declares them: m_exchange must precede m_exchangeMenu,
// which reads its menu, and m_model must precede m_fileActions. The share menu's lambdas name
// m_fileActions before it exists, which works because they run on a click. The model holds a
// pointer to the settings' point list, so that list must outlive the screen. The poller gets its
// tags through a function that reads the current list, so it is not tied to the points present at
// construction.
IoListScreen::IoListScreen(AppContext* ctx, const QString& search, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_model(new IoTableModel(&ctx->settings->ioPoints(), this)),
      m_delegate(new IoRowDelegate(this)),
      m_view(new FrozenTableView),
      m_bar(new IoFilterBar(withSearch(ctx->filters, search))),
      m_empty(new EmptyState),
      m_stack(new QStackedWidget),
      m_exchange(
          menuButton(addActionButton(QStringLiteral("import_export")), new QMenu(this), "exchangeButton")),
      m_exchangeMenu(m_exchange->menu()),
      m_share(addActionButton(QStringLiteral("share"))),
      m_shareMenu(makeShareMenu(
          m_share, this, [this] { m_fileActions->sharePdf(); },
          [this](bool workbook) { m_fileActions->shareSheet(workbook); })),
      m_print(addActionButton(QStringLiteral("print"))),
      m_add(addActionButton(QStringLiteral("add"))),
      m_fileActions(new IoFileActions(ctx, m_model, this)),
      m_photos(
          new IoPhotoCache(QSize(theme::px(IoPhotoDialog::kThumbSize), theme::px(IoPhotoDialog::kThumbSize)) *
                               devicePixelRatioF(),
                           this)),
      m_poller(new ShownPoller(
          this, ctx->eip, kRefreshMs,
          [this] { return io_check::refreshTags(context()->settings->ioPoints()); },
          [this](const PlcReadings& readings) { m_model->mergeValues(readings); })) {
  // The tooltip is the same in every language.
  m_exchange->setToolTip(QStringLiteral("CSV / Excel"));
  m_print->setObjectName(QStringLiteral("printButton"));
  connect(m_print, &QToolButton::clicked, m_fileActions, &IoFileActions::print);
  m_add->setObjectName(QStringLiteral("addButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });
  m_empty->setObjectName(QStringLiteral("ioEmptyState"));
  connect(m_empty->actionButton(), &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });

  auto* column = new QVBoxLayout;
  column->setContentsMargins(spacing::kListScreenPadding);
  column->setSpacing(6);
  column->addWidget(m_bar);
  // The bar took its stored texts without a signal, so the model is given the first filter by
  // hand; otherwise the table would open unfiltered under filled-in fields.
  m_model->setFilter(m_bar->filter());
  connect(m_bar, &IoFilterBar::filterChanged, this, [this] {
    m_model->setFilter(m_bar->filter());
    refreshList();
  });

  m_view->setObjectName(QStringLiteral("ioTable"));
  m_view->setModel(m_model);
  m_view->setCellDelegate(m_delegate);
  m_view->setSelectionMode(QAbstractItemView::NoSelection);
  // The view opens no editor of its own accord; editing starts from the delegate's editRequested,
  // connected below.
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setFocusPolicy(Qt::NoFocus);
  m_view->setShowGrid(false);
  m_view->setMouseTracking(true);
  m_view->setFrameShape(QFrame::NoFrame);
  m_view->setWordWrap(false);
  m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Qt scrolls a pressed cell fully into sight a moment after the press: a tap on a cell at the
  // edge made the whole table jump sideways under the finger.
  m_view->setAutoScroll(false);
  m_view->verticalHeader()->hide();
  // Fixed heights and widths: the view lays out only the rows it shows.
  m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_view->horizontalHeader()->setStretchLastSection(false);
  m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_view->setFrozenColumns({int(IoListColumn::number), int(IoListColumn::label)});
  m_stack->addWidget(m_view);
  m_stack->addWidget(m_empty);
  column->addWidget(m_stack, 1);
  bodyLayout()->addLayout(column, 1);

  connect(m_delegate, &IoRowDelegate::triggered, this, &IoListScreen::onAction);
  // QTableView has several edit() overloads; qOverload picks the slot that takes just the index.
  // It works in spite of NoEditTriggers, which holds back the view's own triggers and not a direct
  // call.
  connect(m_delegate, &IoRowDelegate::editRequested, m_view,
          qOverload<const QModelIndex&>(&QTableView::edit));
  // What a cell editor yields comes back as a signal of the model, and the screen applies it,
  // because the role, the link and the action log are at hand here.
  connect(m_model, &IoTableModel::statusChosen, this, &IoListScreen::setStatus);
  connect(m_model, &IoTableModel::valueEntered, this, &IoListScreen::writeText);
  // A reset gives the header new sections.
  connect(m_model, &QAbstractItemModel::modelReset, this, &IoListScreen::layoutColumns);
  connect(&ctx->settings->ioPoints(), &ProjectListBase::changed, this, &IoListScreen::refreshList);
  connect(ctx->eip, &EipService::linkChanged, this, &IoListScreen::refreshLink);
  connect(ctx->auth, &AuthService::changed, this, &IoListScreen::refreshRole);

  // The signals connected above report changes only, so the starting state is set here.
  // retranslate() also covers the column widths, the role and the summary; the link does not
  // depend on the language and needs its own call.
  retranslate();
  refreshLink();
}

void IoListScreen::retranslate() {
  setTitle(QStringLiteral("I/Os"));
  m_print->setToolTip(tr("Print"));
  m_add->setToolTip(tr("Add I/O point"));
  // The model's signal is emitted on its behalf: its captions change with the language without its
  // data changing, and this makes the header read them again.
  Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
  // Sizes follow the text scale.
  m_view->verticalHeader()->setDefaultSectionSize(IoRowDelegate::rowHeight());
  layoutColumns();
  // The menu entries and the text of the empty list are translated as well, so they are rebuilt
  // here; this also ends in refreshList().
  refreshRole();
}

void IoListScreen::refreshRole() {
  const bool programmer = context()->auth->isProgrammer();
  // The menu is rebuilt on each change of role or language. clear() deletes the actions the menu
  // owns and their connections with them, so no entry appears or fires twice.
  m_exchangeMenu->clear();
  // The exchange entries are the same in every language.
  connect(m_exchangeMenu->addAction(QStringLiteral("Export CSV")), &QAction::triggered, m_fileActions,
          [this] { m_fileActions->exportSheet(false); });
  connect(m_exchangeMenu->addAction(QStringLiteral("Export Excel (.xlsx)")), &QAction::triggered,
          m_fileActions, [this] { m_fileActions->exportSheet(true); });
  if (programmer) {
    connect(m_exchangeMenu->addAction(QStringLiteral("Import CSV/Excel")), &QAction::triggered, m_fileActions,
            &IoFileActions::chooseImport);
    connect(m_exchangeMenu->addAction(tr("Assign cable list …")), &QAction::triggered, m_fileActions,
            &IoFileActions::chooseCableList);
  }
  // Hiding the button is only the visible half of the rule: openEditor() checks the role itself,
  // which also covers the button of the empty list.
  m_add->setVisible(programmer);
  // The empty list says how points come in: a programmer adds or imports them.
  m_empty->setText(programmer ? tr("No I/O points yet. Add them one by one, or import a CSV or Excel list "
                                   "from the CSV / Excel menu above.")
                              : tr("No I/O points yet. A programmer adds them, or imports them from a CSV "
                                   "or Excel list."));
  m_empty->setActionText(programmer ? tr("Add I/O point") : QString());
  m_model->setProgrammer(programmer);
  refreshList();
}

void IoListScreen::refreshLink() {
  m_model->setConnected(context()->eip->connected());
}

// Runs after a language change and after each model reset, because new header sections start at
// the default width. The header is in Fixed mode, so the widths set here hold until the next run.
void IoListScreen::layoutColumns() {
  QHeaderView* header = m_view->horizontalHeader();
  const QFontMetrics metrics = header->fontMetrics();
  for (int c = 0; c < m_model->columnCount(); ++c) {
    // A header longer than its column in this language ("Markiert") widens the column.
    const QString text = m_model->headerData(c, Qt::Horizontal).toString();
    // The 12 scaled pixels leave room around the caption. With an unscaled theme, a column of base
    // width 60 stays at 60 for a 40 pixel caption (40 + 12 = 52) and grows to 67 for one of 55.
    int fit = metrics.horizontalAdvance(text) + theme::px(12);
    // The type column shows every kind's label whole in this language.
    if (IoListColumn(c) == IoListColumn::type)
      for (IoKind kind : enumValues<IoKind>())
        fit = std::max(fit, IoRowDelegate::cellWidth(io_check::kindLabel(kind)));
    // And the status column every status's.
    if (IoListColumn(c) == IoListColumn::status)
      for (IoCheckStatus status : enumValues<IoCheckStatus>())
        fit = std::max(fit, IoRowDelegate::statusCellWidth(ioCheckStatusLabel(status)));
    // The base width is a minimum. Type and status are measured over all possible labels and not
    // just those in the list, so the columns need no new layout when a point changes its kind or
    // status.
    header->resizeSection(c, std::max(theme::px(IoTableModel::width(IoListColumn(c))), fit));
  }
}

void IoListScreen::refreshList() {
  // The first number counts the rows left by the filter, while the summary is taken over the whole
  // stored list, so filtering does not change the chips.
  m_bar->setSummary(m_model->rowCount(), io_check::summarize(context()->settings->ioPoints()));
  // The choice rests on total() and not on rowCount(): a filter that matches nothing leaves an
  // empty table, and does not claim that the project has no points. The cast gives both branches
  // the common type the conditional needs.
  m_stack->setCurrentWidget(m_model->total() == 0 ? static_cast<QWidget*>(m_empty) : m_view);
}

// Returns a copy, so a caller can change it and write it back, or keep it while the list changes.
// A position outside the list gives nullopt: with three points, 0 to 2 are valid. Positions shift
// when points are added or removed, so code that waits for a dialog or an answer keeps the id or
// the tag instead.
std::optional<IoPoint> IoListScreen::pointAt(int position) const {
  const ProjectList<IoPoint>& list = context()->settings->ioPoints();
  if (position < 0 || position >= list.size()) return std::nullopt;
  return list[position];
}

// The role is read at the time of the click. The technician and remove actions test it here, while
// editing and writing leave the test to openEditor() and writeOutput().
void IoListScreen::onAction(Action action, int position) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return;
  const bool programmer = context()->auth->isProgrammer();
  ProjectList<IoPoint>& list = context()->settings->ioPoints();
  switch (action) {
    case Action::mark:
      context()->settings->setIoMarked(point->id, !point->marked);
      break;
    case Action::plantIdLink:
    case Action::terminalLink:
    case Action::cableLink: {
      // The reference points into the local copy `point`, which lives until the function returns,
      // so no text is copied before trimming.
      const QString& text = action == Action::plantIdLink    ? point->plantId
                            : action == Action::terminalLink ? point->terminal
                                                             : point->cable;
      openLink(action, text.trimmed());
      break;
    }
    case Action::toggleOutput:
      // The new value is the opposite of the last live reading, not of anything stored with the
      // point: a reading that counts as on sends 0, any other sends 1.
      writeOutput(position,
                  qint64(io_check::isOn(m_model->liveValues().value(io_check::readRef(*point))) ? 0 : 1));
      break;
    case Action::comment:
      openComment(position);
      break;
    case Action::photos:
      openPhotos(position);
      break;
    case Action::technician:
      // The release for technicians has a meaning for outputs alone, so a click on an input
      // changes nothing, even for a programmer.
      if (programmer && io_check::isOutput(point->kind)) {
        IoPoint changed = *point;
        changed.techWrite = !changed.techWrite;
        list.updateAt(position, changed);
      }
      break;
    case Action::edit:
      openEditor(position);
      break;
    case Action::remove:
      if (programmer) deleteWithUndo(context()->navigator, list, position);
      break;
    case Action::openStatus:
    case Action::openField:
      break;  // editors, opened by the view
  }
}

void IoListScreen::openLink(Action action, const QString& text) {
  // The caller has trimmed the text, so a cell holding just spaces also ends here and opens no
  // screen.
  if (text.isEmpty()) return;
  // The AKS code leads to the schema documents, a terminal or cable to the distribution plans.
  const bool schema = action == Action::plantIdLink;
  context()->navigator->push(
      schema ? new PlanScreen(context(), context()->schemaDocuments, PlanScreen::Mode::schema, text)
             : new PlanScreen(context(), context()->plans, PlanScreen::Mode::plan, text));
}

// Turns typed text into a value for this point. If the text is refused, the reason is shown and
// nothing is sent; otherwise writeOutput() takes over with its own checks.
void IoListScreen::writeText(int position, const QString& text) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return;
  const WriteValue::Result value = io_check::typedOutputValue(*point, text);
  if (!value) return fail(value.refusal);
  writeOutput(position, *value.value);
}

void IoListScreen::writeOutput(int position, const PlcValue& value) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return;
  // Switches and typed values both pass this gate. Link and role are read now, because either may
  // have changed since the row was drawn or its editor opened; a cell that is neither switch nor
  // field ends the call silently.
  const io_check::WriteCell cell =
      io_check::writeCell(*point, context()->eip->connected(), context()->auth->isProgrammer());
  if (cell != io_check::WriteCell::toggle && cell != io_check::WriteCell::field) return;
  // The entry for the log travels with the write instead of being logged here, as the outcome is
  // not known yet.
  const ControllerWrite::Audit audit{.action = audit::kIoWrite,
                                     .detail = io_check::writeDetail(*point, value)};
  // The answer arrives in a callback, so the tag and the value are captured as copies and not
  // looked up by position again. The tag is the one the point is read from, since the live values
  // are kept under it; the write target is worked out separately.
  ControllerWrite::send(context(), io_check::writeTarget(*point), value, audit, this,
                        [this, tag = io_check::readRef(*point), value](const PlcWriteResult& result) {
                          // After a failed write the row keeps its last reading, so it does not
                          // show a state the output never took.
                          if (!result.written) return;
                          // The switch shows the written state at once; the next refresh confirms it.
                          PlcReadings written;
                          written.values.insert(tag, value);
                          m_model->mergeValues(written);
                        });
}

void IoListScreen::setStatus(int position, IoCheckStatus status) {
  const std::optional<IoPoint> point = pointAt(position);
  // Choosing the status the point already has leaves the list untouched and adds no entry to the
  // action log.
  if (!point || point->status == status) return;
  IoPoint changed = *point;
  changed.status = status;
  context()->settings->ioPoints().updateAt(position, changed);
  context()->actionLog->log(context()->auth->currentUser(), audit::kIoStatus,
                            io_check::statusDetail(changed, status));
}

// Without a position the dialog creates a point; with one it edits that point. A position that no
// longer exists returns null instead of falling back to a new point. Null also comes back for
// anyone who is not a programmer.
IoEditDialog* IoListScreen::openEditor(std::optional<int> position) {
  if (!context()->auth->isProgrammer()) return nullptr;
  std::optional<IoPoint> point;
  if (position) {
    point = pointAt(*position);
    if (!point) return nullptr;
  }
  auto* dialog = new IoEditDialog(point, context()->tags, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the result is handled here. The dialog deletes itself on closing,
  // but through a deferred delete, so it can still be read in this handler; callers must not keep
  // the returned pointer past that.
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    ProjectList<IoPoint>& list = context()->settings->ioPoints();
    if (dialog->isNew())
      list.add(dialog->point());
    else  // by id: the list may have changed while the dialog was open
      list.update(dialog->point());
  });
  dialog->open();
  return dialog;
}

IoCommentDialog* IoListScreen::openComment(int position) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return nullptr;
  auto* dialog = new IoCommentDialog(*point, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    ProjectList<IoPoint>& list = context()->settings->ioPoints();
    const QString comment = dialog->comment();
    // Finds the point by id and changes just its comment, so other edits made while the dialog was
    // open survive. If the edit reports failure, nothing is logged. The successful edit is also
    // what allows the result of find() to be dereferenced below.
    if (!list.edit(dialog->pointId(), [comment](IoPoint& p) { p.comment = comment; })) return;
    context()->actionLog->log(
        context()->auth->currentUser(), audit::kIoComment,
        audit::ioCommentDetail(io_check::pointName(*list.find(dialog->pointId())), comment));
  });
  dialog->open();
  return dialog;
}

IoPhotoDialog* IoListScreen::openPhotos(int position) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return nullptr;
  // The dialog gets the point's id, so it does not depend on positions while it is open. The cache
  // belongs to the screen and is shared by each photo dialog opened from it.
  auto* dialog = new IoPhotoDialog(context(), point->id, m_photos, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

void IoListScreen::fail(const QString& text) {
  context()->navigator->showMessage(text, kMessageMs, MessageTone::error);
}

}  // namespace velmora
