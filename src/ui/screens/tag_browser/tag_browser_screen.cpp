/*
 * Loads the controller's tag list on request, filters it by name and shows the result as a tree
 * whose rows can be read, described, printed or added to the project. The loaded list is kept
 * whole; applyFilter() derives the shown part from it, hands that to the model and calls
 * refresh(), which sets every button, label and page from the current state. Row actions arrive
 * from the delegate through onAction(). Loading, reading and printing finish asynchronously, so
 * their handlers work with values captured at the start. One timer turns all the progress rings
 * and stops itself when nothing is running.
 */
#include "ui/screens/tag_browser/tag_browser_screen.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/navigator.h"
#include "ui/pdf/print_helper.h"
#include "ui/screens/tag_browser/tag_add_as_dialog.h"
#include "ui/screens/tag_browser/tag_description_dialog.h"
#include "ui/screens/tag_browser/tag_report.h"
#include "ui/screens/tag_browser/tag_tree_model.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/spacing.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace velmora {

namespace {

QIcon ringIcon(int angle) {
  const int size = theme::px(22);
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme::kPrimary, theme::px(2.5), Qt::SolidLine, Qt::RoundCap));
  // drawArc() counts in sixteenths of a degree, and positive angles run counter-clockwise, so the
  // negated start turns the ring clockwise as the angle grows. An angle of 30 starts at -480. The
  // span of 270 degrees leaves a quarter open, which makes the turning visible.
  painter.drawArc(QRectF(3, 3, size - 6, size - 6), -angle * 16, 270 * 16);
  return QIcon(pixmap);
}

QString target(const PlcConfig& config) {
  return QStringLiteral("%1:%2").arg(config.ip).arg(config.slot);
}

}  // namespace

TagBrowserScreen::TagBrowserScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_delegate(new TagRowDelegate(this)),
      m_tree(new QTreeView),
      m_print(addActionButton(QStringLiteral("print"))),
      m_printMenu(new QMenu(this)),
      m_load(addActionButton(QStringLiteral("download"))),
      m_readAll(addActionButton(QStringLiteral("playlist_play"))),
      m_note(new QLabel),
      m_busy(new QLabel),
      m_disconnected(new QLabel),
      m_count(new QLabel),
      m_stack(new QStackedWidget),
      m_empty(new EmptyState(QStringLiteral("travel_explore"))),
      m_ringTimer(new QTimer(this)) {
  EipService* eip = ctx->eip;
  SettingsService* settings = ctx->settings;
  // The model gets its data through three callbacks: structure definitions and values from the
  // controller, descriptions from the settings.
  m_model = new TagTreeModel(
      [eip](int id) { return eip->browseUdt(id); },
      [eip](const QList<PlcTagRef>& tags) { return eip->readBatch(tags, PlcRoute::oneShot); },
      [settings](const QString& path) { return settings->tagDescription(path); }, this);

  m_print->setObjectName(QStringLiteral("printButton"));
  m_print->setMenu(m_printMenu);
  m_print->setPopupMode(QToolButton::InstantPopup);
  m_load->setObjectName(QStringLiteral("loadButton"));
  connect(m_load, &QToolButton::clicked, this, &TagBrowserScreen::load);
  m_readAll->setObjectName(QStringLiteral("readAllButton"));
  connect(m_readAll, &QToolButton::clicked, this, [this] {
    // The empty index stands for the whole tree, which holds just the tags that pass the filter; a
    // row's own action passes its index instead.
    if (context()->eip->connected()) m_model->readAll({});
  });
  connect(m_empty->actionButton(), &QPushButton::clicked, this, &TagBrowserScreen::load);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(spacing::kListScreenPadding);
  column->setSpacing(spacing::kGap);
  m_note->setWordWrap(true);
  theme::setTextSize(m_note, 12);
  theme::setTone(m_note, QStringLiteral("dim"));
  column->addWidget(m_note);
  m_busy->setWordWrap(true);
  column->addWidget(m_busy);
  m_disconnected->setObjectName(QStringLiteral("disconnectedNote"));
  m_disconnected->setWordWrap(true);
  theme::setTone(m_disconnected, QStringLiteral("warning"));
  column->addWidget(m_disconnected);

  auto* filterRow = new QHBoxLayout;
  auto* filterLabel = new QLabel(QStringLiteral("Filter"));
  filterRow->addWidget(filterLabel);
  // The field's callback ends in applyFilter(), which uses the model, so the model has to be
  // created before the field.
  m_filter = new PersistentFilterField(ctx->filters, QStringLiteral("tags.search"),
                                       [this](const QString& text) { setFilterText(text); });
  filterRow->addWidget(m_filter, 1);
  m_count->setObjectName(QStringLiteral("tagCount"));
  theme::setTone(m_count, QStringLiteral("dim"));
  filterRow->addWidget(m_count);
  column->addLayout(filterRow);

  // The page order matters: refresh() selects page 0 for the empty state and page 1 for the tree.
  m_stack->addWidget(m_empty);
  m_tree->setModel(m_model);
  m_tree->setItemDelegate(m_delegate);
  m_tree->setHeaderHidden(true);
  m_tree->setIndentation(16);
  // Rows may differ in height, so the view must measure each one and not assume the height of the
  // first.
  m_tree->setUniformRowHeights(false);
  m_tree->setMouseTracking(true);
  m_tree->setSelectionMode(QAbstractItemView::NoSelection);
  m_tree->header()->setStretchLastSection(false);
  // The first column takes the width that is left over, while the second is just as wide as its
  // contents. This needs the stretching of the last section switched off above.
  m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  // The view reports opening and closing to the model, so the model knows the expanded rows too.
  connect(m_tree, &QTreeView::expanded, m_model,
          [this](const QModelIndex& i) { m_model->setExpanded(i, true); });
  connect(m_tree, &QTreeView::collapsed, m_model,
          [this](const QModelIndex& i) { m_model->setExpanded(i, false); });
  m_stack->addWidget(m_tree);
  column->addWidget(m_stack, 1);
  bodyLayout()->addLayout(column, 1);

  connect(m_delegate, &TagRowDelegate::triggered, this, &TagBrowserScreen::onAction);
  // The rings turn while anything runs.
  m_ringTimer->setInterval(80);
  // Each tick turns the load ring by 30 degrees, so a full turn takes 12 ticks of 80 ms, a little
  // under a second. After 330 the angle wraps to 0.
  connect(m_ringTimer, &QTimer::timeout, this, [this] {
    m_delegate->advanceRing();
    m_tree->viewport()->update();
    m_loadRing = (m_loadRing + 30) % 360;
    if (m_loading) m_load->setIcon(ringIcon(m_loadRing));
    // The timer ends itself once neither a load nor a model operation is left; load() and the
    // handler below start it again.
    if (!m_loading && m_model->pendingOperations() == 0) m_ringTimer->stop();
  });
  connect(m_model, &TagTreeModel::dataChanged, this, [this] {
    // Calling start() on a running timer restarts its interval. Without the isActive() check,
    // frequent data changes could keep pushing the next tick back and freeze the rings.
    if (m_model->pendingOperations() > 0 && !m_ringTimer->isActive()) m_ringTimer->start();
  });
  connect(eip, &EipService::linkChanged, this, &TagBrowserScreen::refresh);
  connect(ctx->auth, &AuthService::changed, this, &TagBrowserScreen::refresh);
  // Sets the first texts and, through refresh(), the first state of the buttons and pages.
  retranslate();
}

bool TagBrowserScreen::programmer() const {
  return context()->auth->isProgrammer();
}

void TagBrowserScreen::retranslate() {
  setTitle(tr("Tag Browser"));
  m_print->setToolTip(tr("Print"));
  m_load->setToolTip(tr("Load tags"));
  m_readAll->setToolTip(tr("Read all shown tags"));
  m_busy->setText(tr("Searching the controller and all programs … (usually only a few seconds)"));
  m_note->setText(
      tr("Browsing reads @tags from a Logix controller (ControlLogix / CompactLogix). Other PLCs do "
         "not support this."));
  m_disconnected->setText(tr("Connect first (set IP & slot under Connection)."));
  refresh();
}

// Derives the whole display from the link, the user's role, the loading flag and the two tag
// lists. It keeps no state of its own, so it can be called after any change to these.
void TagBrowserScreen::refresh() {
  const bool connected = context()->eip->connected();
  const bool isProgrammer = programmer();
  m_busy->setVisible(m_loading);
  m_disconnected->setVisible(!connected);
  m_load->setVisible(isProgrammer);
  m_load->setEnabled(connected && !m_loading);
  // During a load the icon belongs to the ring timer; the plain one comes back with the first
  // refresh after it.
  if (!m_loading) m_load->setIcon(Icons::icon(QStringLiteral("download")));
  m_print->setVisible(m_tags.has_value());
  m_readAll->setVisible(m_tags.has_value());
  m_readAll->setEnabled(connected && !m_shown.isEmpty());
  // A programmer reads the list from here; a technician waits for one.
  m_empty->setText(isProgrammer ? tr("No tag list read yet.")
                                : tr("No tag list read yet. A programmer reads it from the controller."));
  m_empty->setActionText(isProgrammer ? tr("Read the tag list") : QString());
  m_empty->actionButton()->setEnabled(connected && !m_loading);
  m_count->setVisible(m_tags.has_value());
  // A loaded but empty list still counts as loaded: the tree page appears with "0 / 0", not the
  // invitation to read the list.
  m_stack->setCurrentIndex(m_tags ? 1 : 0);
  if (m_tags) m_count->setText(QStringLiteral("%1 / %2").arg(m_shown.size()).arg(m_tags->size()));

  // The entries carry counts, so they are rebuilt on each refresh. clear() deletes the old
  // actions, which the menu owns, and their connections go with them.
  m_printMenu->clear();
  if (m_tags) {
    connect(m_printMenu->addAction(tr("Print filtered (%1)").arg(m_shown.size())), &QAction::triggered, this,
            [this] { print(true); });
    connect(m_printMenu->addAction(tr("Print all (%1)").arg(m_tags->size())), &QAction::triggered, this,
            [this] { print(false); });
  }
  m_model->setAddable(isProgrammer);
  m_delegate->setConnected(connected);
  m_tree->viewport()->update();
}

void TagBrowserScreen::setFilterText(const QString& text) {
  m_filterText = text;
  applyFilter();
}

void TagBrowserScreen::applyFilter() {
  m_shown.clear();
  if (m_tags) {
    const QString needle = m_filterText.toLower();
    for (const TagInfo& tag : *m_tags)
      if (needle.isEmpty() || tag.name.toLower().contains(needle)) m_shown.append(tag);
  }
  // The model gets the new list before refresh() updates the counts and repaints the tree.
  m_model->setTags(m_shown);
  refresh();
}

void TagBrowserScreen::load() {
  // load() is public and also bound to the button of the empty page, so it checks the role and the
  // link itself. The loading flag keeps a second browse from starting while one is under way.
  if (m_loading || !programmer() || !context()->eip->connected()) return;
  m_loading = true;
  m_ringTimer->start();
  refresh();
  // Taken before the request, so the audit entry names the controller that was asked, even if the
  // connection settings change before the answer.
  const QString where = target(context()->eip->config());
  context()->eip->browseTags().then(this, [this, where](const std::optional<QList<TagInfo>>& tags) {
    // Must be cleared before applyFilter() below, whose refresh() would otherwise keep the busy
    // note visible and the load button disabled.
    m_loading = false;
    AppContext* ctx = context();
    if (!tags) {
      ctx->navigator->showMessage(
          tr("Browse failed (controller did not respond or does not support tag listing)."), kMessageMs,
          MessageTone::error);
      ctx->actionLog->log(ctx->auth->currentUser(), audit::kTagBrowseFailed, where);
    } else {
      ctx->navigator->showMessage(tr("%n tag(s) loaded.", nullptr, int(tags->size())), kMessageMs,
                                  MessageTone::success);
      ctx->actionLog->log(ctx->auth->currentUser(), audit::kTagBrowse,
                          audit::browseDetail(where, tags->size()));
    }
    m_tags = tags;
    applyFilter();
  });
}

Report TagBrowserScreen::report(bool filteredOnly) const {
  const SettingsService* settings = context()->settings;
  // Before any load there is no list, so the full report is then built from an empty one.
  return TagReport::build(filteredOnly ? m_shown : m_tags.value_or(QList<TagInfo>{}),
                          [settings](const QString& path) { return settings->tagDescription(path); });
}

void TagBrowserScreen::print(bool filteredOnly) {
  const auto fail = [this](const QString& error) {
    context()->navigator->showMessage(tr("Printing failed: %1").arg(error), kMessageMs, MessageTone::error);
  };
  const Report shown = report(filteredOnly);
  // Writing the PDF and printing it are two asynchronous steps. The orientation is copied into the
  // handler because the local report is gone by the time the bytes arrive.
  ReportWriter::writeAsync(shown).then(
      this, [this, fail, orientation = shown.orientation](const QByteArray& pdf) {
        // An empty result means the report could not be written, so the print dialog does not
        // open.
        if (pdf.isEmpty()) return fail(tr("The report could not be written."));
        PrintHelper::printWithDialog(this, pdf, orientation).then(this, [fail](const QString& error) {
          // An empty error text stays silent; any other ends in the same message as a failed
          // report.
          if (!error.isEmpty()) fail(error);
        });
      });
}

void TagBrowserScreen::onAction(TagRowDelegate::Action action, const QModelIndex& index) {
  switch (action) {
    case TagRowDelegate::Action::read:
      // The link is checked at the moment of the action, as it may have dropped since the row was
      // painted.
      if (context()->eip->connected()) m_model->readValue(index);
      break;
    case TagRowDelegate::Action::readAll:
      if (context()->eip->connected()) m_model->readAll(index);
      break;
    case TagRowDelegate::Action::addAs:
      openAddAs(index);
      break;
    case TagRowDelegate::Action::editDescription:
      openDescription(index);
      break;
  }
}

// Has no role check, unlike openAddAs(), because descriptions are local and open to every user.
void TagBrowserScreen::openDescription(const QModelIndex& index) {
  const QString path = m_model->pathAt(index);
  if (path.isEmpty()) return;
  auto* dialog = new TagDescriptionDialog(path, context()->settings->tagDescription(path), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The handler takes the path from the dialog and not from the index, which may no longer be
  // valid if the tree was rebuilt in the meantime.
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    // Stored first, because the model looks descriptions up in the settings through its callback
    // and would otherwise find the old text.
    context()->settings->setTagDescription(dialog->path(), dialog->description());
    m_model->descriptionChanged(dialog->path());
  });
  dialog->open();
}

void TagBrowserScreen::openAddAs(const QModelIndex& index) {
  if (!programmer() || !m_model->tagAt(index)) return;
  auto* dialog = new TagAddAsDialog(m_model->pathAt(index), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the tree can be reloaded or filtered while the sheet is up. A
  // persistent index follows its row or becomes invalid, whereas a plain one could point at the
  // wrong tag.
  const QPersistentModelIndex row(index);
  connect(dialog, &QDialog::accepted, this, [this, dialog, row] {
    if (row.isValid()) addAs(dialog->chosen(), row);
  });
  dialog->open();
}

void TagBrowserScreen::addAs(TagRecordKind kind, const QModelIndex& index) {
  const auto tag = m_model->tagAt(index);
  // The role and the tag are checked again, since the user may have changed while the sheet was
  // open and this method can also be called directly.
  if (!programmer() || !tag) return;
  addTagRecord(context()->settings, kind, m_model->pathAt(index), *tag);
}

}  // namespace velmora
