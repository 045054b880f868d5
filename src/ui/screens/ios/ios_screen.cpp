/*
 * Builds the I/O screen and joins its table, filter bar, menus, controller connection and stored
 * list. A click reaches onAction through the delegate, while a chosen status or typed value comes
 * from the model's signals; each carries a position that pointAt checks before use. Changes go
 * into the stored list, whose changed signal brings the model and the summary up to date. Values
 * for the controller pass through writeOutput, and readings return through the poller into the
 * model. Dialogs open without blocking, so they are tied to a point's id, not to its position.
 */
#include "ui/screens/ios/ios_screen.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/ios/io_live_values.h"
#include "core/ios/io_output.h"
#include "core/plc/eip_service.h"
#include "core/store/filter_store.h"
#include "core/store/settings_service.h"
#include "ui/frame/controller_write.h"
#include "ui/frame/navigator.h"
#include "ui/frame/not_yet_screen.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/ios/io_comment_dialog.h"
#include "ui/screens/ios/io_edit_dialog.h"
#include "ui/screens/ios/io_filter_bar.h"
#include "ui/screens/ios/io_list_output.h"
#include "ui/screens/ios/io_photo_cache.h"
#include "ui/screens/ios/io_photo_dialog.h"
#include "ui/screens/ios/io_table_model.h"
#include "ui/theme/theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/spacing.h"

#include <QHeaderView>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

using Action = IoRowDelegate::Action;

QToolButton* menuButton(QToolButton* button, QMenu* menu, const char* name) {
  button->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  return button;
}

// The remembered search becomes the given one when that is not blank.
FilterStore* withSearch(FilterStore* filters, const QString& search) {
  // Runs before the filter bar is built from the same store, so the bar can start with this
  // search. " K12 " is stored as "K12"; a blank search leaves the remembered one in place.
  if (!search.trimmed().isEmpty()) filters->set(QString::fromLatin1(ios::kSearchKey), search.trimmed());
  return filters;
}

}  // namespace

// Members are built in the order the class declares them, so m_model must come before m_output,
// and each button before the menu member read from it. The thumbnail size is multiplied by the
// device pixel ratio to give physical pixels, with the ratio as it is at construction. The poller
// gets a function for its tags rather than a list, so a call reads the stored list as it stands at
// that moment.
IosScreen::IosScreen(AppContext* ctx, const QString& search, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_model(new IoTableModel(&ctx->settings->ios(), this)),
      m_delegate(new IoRowDelegate(this)),
      m_view(new QTableView),
      m_bar(new IoFilterBar(withSearch(ctx->filters, search))),
      m_empty(new EmptyState),
      m_stack(new QStackedWidget),
      m_exchange(
          menuButton(addActionButton(QStringLiteral("import_export")), new QMenu(this), "exchangeButton")),
      m_exchangeMenu(m_exchange->menu()),
      m_share(menuButton(addActionButton(QStringLiteral("share")), new QMenu(this), "shareButton")),
      m_shareMenu(m_share->menu()),
      m_print(addActionButton(QStringLiteral("print"))),
      m_add(addActionButton(QStringLiteral("add"))),
      m_output(new IoListOutput(ctx, m_model, this)),
      m_photos(
          new IoPhotoCache(QSize(theme::px(IoPhotoDialog::kThumbSize), theme::px(IoPhotoDialog::kThumbSize)) *
                               devicePixelRatioF(),
                           this)),
      m_poller(new ShownPoller(
          this, ctx->eip, kRefreshMs, [this] { return ios::refreshTags(context()->settings->ios()); },
          [this](const PlcReadings& readings) { m_model->mergeValues(readings); })) {
  // Both tooltips and the share entries are the same in every language.
  m_exchange->setToolTip(QStringLiteral("CSV / Excel"));
  m_share->setToolTip(QStringLiteral("Teilen (E-Mail, Dropbox, SharePoint, Cloud …)"));
  // The share menu is the same for all roles, so it is filled once here; refreshRole refills the
  // exchange menu.
  connect(m_shareMenu->addAction(QStringLiteral("Teilen: PDF")), &QAction::triggered, m_output,
          &IoListOutput::sharePdf);
  connect(m_shareMenu->addAction(QStringLiteral("Teilen: Excel (.xlsx)")), &QAction::triggered, m_output,
          [this] { m_output->shareSheet(true); });
  connect(m_shareMenu->addAction(QStringLiteral("Teilen: CSV")), &QAction::triggered, m_output,
          [this] { m_output->shareSheet(false); });
  m_print->setObjectName(QStringLiteral("printButton"));
  connect(m_print, &QToolButton::clicked, m_output, &IoListOutput::print);
  m_add->setObjectName(QStringLiteral("addButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });

  auto* column = new QVBoxLayout;
  column->setContentsMargins(spacing::kListScreenPadding);
  column->setSpacing(6);
  column->addWidget(m_bar);
  // The bar may already hold a remembered filter, and filterChanged is connected only below, so
  // the model must be given it here.
  m_model->setFilter(m_bar->filter());
  connect(m_bar, &IoFilterBar::filterChanged, this, [this] {
    m_model->setFilter(m_bar->filter());
    refreshList();
  });

  m_view->setObjectName(QStringLiteral("ioTable"));
  m_view->setModel(m_model);
  m_view->setItemDelegate(m_delegate);
  m_view->setSelectionMode(QAbstractItemView::NoSelection);
  // No click or key opens an editor by itself; only editRequested does, through edit() below,
  // which still checks the index's editable flag.
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setFocusPolicy(Qt::NoFocus);
  m_view->setShowGrid(false);
  m_view->setMouseTracking(true);
  m_view->setFrameShape(QFrame::NoFrame);
  m_view->setWordWrap(false);
  m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_view->verticalHeader()->hide();
  // Fixed heights and widths: the view lays out only the rows it shows.
  m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_view->horizontalHeader()->setStretchLastSection(false);
  m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_stack->addWidget(m_view);
  m_stack->addWidget(m_empty);
  column->addWidget(m_stack, 1);
  bodyLayout()->addLayout(column, 1);

  connect(m_delegate, &IoRowDelegate::triggered, this, &IosScreen::onAction);
  connect(m_delegate, &IoRowDelegate::editRequested, m_view,
          qOverload<const QModelIndex&>(&QTableView::edit));
  connect(m_model, &IoTableModel::statusChosen, this, &IosScreen::setStatus);
  connect(m_model, &IoTableModel::valueEntered, this, &IosScreen::writeText);
  // A reset gives the header new sections.
  connect(m_model, &QAbstractItemModel::modelReset, this, &IosScreen::layoutColumns);
  // The model connected its own refresh to this signal in its constructor, and slots run in the
  // order of connection, so refreshList counts rows that are already up to date.
  connect(&ctx->settings->ios(), &ProjectListBase::changed, this, &IosScreen::refreshList);
  connect(ctx->eip, &EipService::linkChanged, this, &IosScreen::refreshLink);
  connect(ctx->auth, &AuthService::changed, this, &IosScreen::refreshRole);

  retranslate();
  refreshLink();
}

void IosScreen::retranslate() {
  setTitle(QStringLiteral("I/Os"));
  m_print->setToolTip(tr("Print"));
  m_add->setToolTip(tr("Add I/O point"));
  m_empty->setText(tr("No entries yet."));
  // The model makes header texts on request, so the view has to be told to ask again after a
  // language change.
  Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
  // Sizes follow the text scale.
  m_view->verticalHeader()->setDefaultSectionSize(IoRowDelegate::rowHeight());
  layoutColumns();
  refreshRole();
}

void IosScreen::refreshRole() {
  const bool programmer = context()->auth->isProgrammer();
  // clear() deletes the old actions along with their connections; otherwise each role change would
  // add the entries once more.
  m_exchangeMenu->clear();
  // The entries are the same in every language.
  connect(m_exchangeMenu->addAction(QStringLiteral("Export CSV")), &QAction::triggered, m_output,
          [this] { m_output->exportSheet(false); });
  connect(m_exchangeMenu->addAction(QStringLiteral("Export Excel (.xlsx)")), &QAction::triggered, m_output,
          [this] { m_output->exportSheet(true); });
  if (programmer) {
    connect(m_exchangeMenu->addAction(QStringLiteral("Import CSV/Excel")), &QAction::triggered, m_output,
            &IoListOutput::chooseImport);
    connect(m_exchangeMenu->addAction(QStringLiteral("Kabelliste zuordnen …")), &QAction::triggered, m_output,
            &IoListOutput::chooseCableList);
  }
  m_add->setVisible(programmer);
  m_model->setProgrammer(programmer);
  refreshList();
}

void IosScreen::refreshLink() {
  m_model->setConnected(context()->eip->connected());
}

void IosScreen::layoutColumns() {
  QHeaderView* header = m_view->horizontalHeader();
  const QFontMetrics metrics = header->fontMetrics();
  for (int c = 0; c < m_model->columnCount(); ++c) {
    // A header longer than its column in this language ("Markiert") widens the column.
    const QString text = m_model->headerData(c, Qt::Horizontal).toString();
    // The wider of the two counts. If theme::px leaves numbers as they are, a header text 50 wide
    // needs 50 + 12 = 62, so a column of 44 grows to 62 while one of 100 stays at 100.
    const int fit = metrics.horizontalAdvance(text) + theme::px(12);
    header->resizeSection(c, std::max(theme::px(IoTableModel::width(IoListColumn(c))), fit));
  }
}

void IosScreen::refreshList() {
  m_bar->setSummary(m_model->rowCount(), ios::summarize(context()->settings->ios()));
  // The empty page is for a project without points; a filter that hides them all leaves the table
  // with its headers. The cast gives both branches one type, as neither pointer converts to the
  // other.
  m_stack->setCurrentWidget(m_model->total() == 0 ? static_cast<QWidget*>(m_empty) : m_view);
}

// Returns a copy, so callers can change the list and still use the old point. A position below 0
// or past the end, such as one that outlived a removal, gives nullopt.
std::optional<IoPoint> IosScreen::pointAt(int position) const {
  const ProjectList<IoPoint>& list = context()->settings->ios();
  if (position < 0 || position >= list.size()) return std::nullopt;
  return list[position];
}

void IosScreen::onAction(Action action, int position) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return;
  const bool programmer = context()->auth->isProgrammer();
  ProjectList<IoPoint>& list = context()->settings->ios();
  switch (action) {
    case Action::mark:
      context()->settings->setIoMarked(point->id, !point->marked);
      break;
    case Action::aksLink:
    case Action::terminalLink:
    case Action::kabelLink: {
      const QString& text = action == Action::aksLink        ? point->aks
                            : action == Action::terminalLink ? point->anschluss
                                                             : point->kabel;
      openLink(action, text.trimmed());
      break;
    }
    case Action::toggleOutput:
      // Sends the opposite of the last reading: 0 when it counts as on, else 1.
      writeOutput(position, qint64(ios::isOn(m_model->liveValues().value(ios::readRef(*point))) ? 0 : 1));
      break;
    case Action::comment:
      openComment(position);
      break;
    case Action::photos:
      openPhotos(position);
      break;
    case Action::technician:
      if (programmer && ios::isOutput(point->kind)) {
        IoPoint changed = *point;
        changed.techWrite = !changed.techWrite;
        list.updateAt(position, changed);
      }
      break;
    case Action::edit:
      openEditor(position);
      break;
    case Action::remove:
      // pointAt checked this position earlier in the same call and nothing has changed the list
      // since, so it still names the clicked point.
      if (programmer) list.removeAt(position);
      break;
    case Action::openStatus:
    case Action::openField:
      break;  // editors, opened by the view
  }
}

void IosScreen::openLink(Action action, const QString& text) {
  if (text.isEmpty()) return;
  // The plant documentation is not part of this build yet: its page says so.
  const bool schema = action == Action::aksLink;
  context()->navigator->push(new NotYetScreen(context(), [schema] {
    return schema ? QStringLiteral("Schema")
                  : QCoreApplication::translate("velmora::HomeScreen", "Distribution Plan");
  }));
}

void IosScreen::writeText(int position, const QString& text) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return;
  const WriteValue::Result value = ios::typedOutputValue(*point, text);
  if (!value) return fail(value.refusal);
  writeOutput(position, *value.value);
}

void IosScreen::writeOutput(int position, const PlcValue& value) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return;
  // Connection and role are read anew, because either may have changed since the cell was painted
  // or its field was opened. Switches and typed values both pass this test.
  const ios::WriteCell cell =
      ios::writeCell(*point, context()->eip->connected(), context()->auth->isProgrammer());
  if (cell != ios::WriteCell::toggle && cell != ios::WriteCell::field) return;
  const ControllerWrite::Audit audit{.action = audit::kIoWrite, .detail = ios::writeDetail(*point, value)};
  // The tag is captured now, since by the time the answer comes the position may belong to another
  // point.
  ControllerWrite::send(context(), ios::writeTarget(*point), value, audit, this,
                        [this, tag = ios::readRef(*point), value](const PlcWriteResult& result) {
                          if (!result.written) return;
                          // The switch shows the written state at once; the next refresh confirms it.
                          PlcReadings written;
                          written.values.insert(tag, value);
                          m_model->mergeValues(written);
                        });
}

void IosScreen::setStatus(int position, IoCheckStatus status) {
  const std::optional<IoPoint> point = pointAt(position);
  // Choosing the present status again must neither touch the list nor add a log entry.
  if (!point || point->status == status) return;
  IoPoint changed = *point;
  changed.status = status;
  context()->settings->ios().updateAt(position, changed);
  context()->actionLog->log(context()->auth->currentUser(), audit::kIoStatus,
                            ios::statusDetail(changed, status));
}

IoEditDialog* IosScreen::openEditor(std::optional<int> position) {
  if (!context()->auth->isProgrammer()) return nullptr;
  std::optional<IoPoint> point;
  if (position) {
    point = pointAt(*position);
    // A position without a point must not fall through, as an empty point would open the dialog
    // for a new entry.
    if (!point) return nullptr;
  }
  auto* dialog = new IoEditDialog(point, context()->tags, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    ProjectList<IoPoint>& list = context()->settings->ios();
    if (dialog->isNew())
      list.add(dialog->point());
    else  // by id: the list may have changed while the dialog was open
      list.update(dialog->point());
  });
  dialog->open();
  return dialog;
}

IoCommentDialog* IosScreen::openComment(int position) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return nullptr;
  auto* dialog = new IoCommentDialog(*point, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    ProjectList<IoPoint>& list = context()->settings->ios();
    const QString comment = dialog->comment();
    // Only the comment is set, on the point as it is now, so other changes made while the dialog
    // was open stay. If the point is gone, the edit gives false and nothing is logged.
    if (!list.edit(dialog->pointId(), [comment](IoPoint& p) { p.comment = comment; })) return;
    context()->actionLog->log(context()->auth->currentUser(), audit::kIoComment,
                              audit::ioCommentDetail(ios::pointName(*list.find(dialog->pointId())), comment));
  });
  dialog->open();
  return dialog;
}

IoPhotoDialog* IosScreen::openPhotos(int position) {
  const std::optional<IoPoint> point = pointAt(position);
  if (!point) return nullptr;
  // The dialog gets the id, which still names the point when positions shift, and the cache, which
  // belongs to the screen and outlives the dialog.
  auto* dialog = new IoPhotoDialog(context(), point->id, m_photos, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

void IosScreen::fail(const QString& text) {
  context()->navigator->showMessage(text, kMessageMs, MessageTone::error);
}

}  // namespace velmora
