/*
 * Shows one HMI screen of the project as tiles, polls their tags in run mode, sends the operator's
 * writes and lets a programmer edit the layout. Just the screen's id is kept: an operation looks
 * up a fresh copy, changes it and saves it, and the list's change signal leads back to a refresh.
 * Readings and finished writes meet in m_values and m_failures, from which the tiles are drawn.
 * Login, link and edit mode together form the access that is checked again before a write is sent.
 */
#include "ui/screens/hmi/hmi_editor_screen.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/model/ids.h"
#include "core/plc/eip_service.h"
#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"
#include "ui/frame/controller_write.h"
#include "ui/frame/navigator.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/hmi/hmi_element_dialog.h"
#include "ui/widgets/name_dialog.h"
#include "ui/screens/hmi/hmi_status_bar.h"
#include "ui/screens/hmi/hmi_tile.h"
#include "ui/screens/hmi/hmi_tile_grid.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/read_failure.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QColor kRunModeIcon = theme::kAmberAccent;

// Turns the list position into an id once, when the screen opens, so that later reordering does
// not make it show another entry. A position outside the list gives an empty id.
QString screenIdAt(AppContext* ctx, int position) {
  const auto& screens = ctx->settings->hmiScreens();
  return position >= 0 && position < screens.size() ? screens[position].id : QString();
}

}  // namespace

HmiEditorScreen::HmiEditorScreen(AppContext* ctx, int position, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_screenId(screenIdAt(ctx, position)),
      m_size(addActionButton(QStringLiteral("grid_view"))),
      m_sizeMenu(new QMenu(this)),
      m_rename(addActionButton(QStringLiteral("drive_file_rename_outline"))),
      m_add(addActionButton(QStringLiteral("add"))),
      // Last, so that it stays in its place when edit mode shows the buttons before it.
      m_mode(addActionButton(QStringLiteral("edit"))),
      m_status(new HmiStatusBar),
      m_stack(new QStackedWidget),
      m_empty(new EmptyState),
      m_grid(new HmiTileGrid) {
  // The poller gets its tags through a callback rather than as a fixed list, so edit mode, a
  // changed layout and a slider drag count without building it anew.
  EipService* eip = ctx->eip;
  // The period is read once: a later change of the setting applies to screens opened after it.
  m_poller = new ShownPoller(
      this, eip, ctx->settings->hmiPollMs(), [this] { return pollTags(); },
      [this](const PlcReadings& readings) { showReadings(readings); });

  m_size->setObjectName(QStringLiteral("tileSizeButton"));
  m_size->setMenu(m_sizeMenu);
  m_size->setPopupMode(QToolButton::InstantPopup);
  auto* sizes = new QActionGroup(this);
  // The texts are left empty for retranslate(), which fills them by position: this order must stay
  // small, medium, large. The triggered signal is used because it does not fire on setChecked(),
  // so ticking the current size in showTileSize() does not write to the store.
  for (int size : {kSmallTiles, kMediumTiles, kLargeTiles}) {
    QAction* action = m_sizeMenu->addAction(QString());
    action->setCheckable(true);
    action->setData(size);
    sizes->addAction(action);
    connect(action, &QAction::triggered, this, [this, size] { setTileSize(size); });
  }
  m_mode->setObjectName(QStringLiteral("modeButton"));
  connect(m_mode, &QToolButton::clicked, this, [this] { setEditMode(!m_editMode); });
  m_rename->setObjectName(QStringLiteral("renameButton"));
  connect(m_rename, &QToolButton::clicked, this, &HmiEditorScreen::openRename);
  m_add->setObjectName(QStringLiteral("addElementButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openElementDialog(std::nullopt); });

  bodyLayout()->addWidget(m_status);
  // Page 0 is the hint for a screen without elements, page 1 the scrolled grid; refreshTiles()
  // picks them by these numbers.
  m_stack->addWidget(m_empty);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* padding = new QVBoxLayout(content);
  padding->setContentsMargins(12, 12, 12, 12);
  padding->addWidget(m_grid);
  padding->addStretch();
  scroll->setWidget(content);
  m_stack->addWidget(scroll);
  bodyLayout()->addWidget(m_stack, 1);
  // The size chosen last, on any HMI screen; anything else stored is no size of the menu.
  const qint64 stored = ctx->store->getInt(QString::fromLatin1(kTileSizeKey)).value_or(kMediumTiles);
  // Goes through showTileSize() and not setTileSize(), so that opening a screen does not write the
  // setting back.
  showTileSize(stored == kSmallTiles || stored == kLargeTiles ? int(stored) : kMediumTiles);

  // The screen's own edits come back this way too, which is why the edit methods below save and do
  // not redraw.
  connect(&ctx->settings->hmiScreens(), &ProjectListBase::changed, this, &HmiEditorScreen::refresh);
  connect(ctx->auth, &AuthService::changed, this, &HmiEditorScreen::refresh);
  // The status line shows the link and the cycle time; the tiles' writability follows the link.
  connect(eip, &EipService::changed, this, &HmiEditorScreen::refreshStatus);
  connect(eip, &EipService::linkChanged, this, [this] {
    // Compared with the link state the tiles were last drawn with; when it is the same there is
    // nothing to redraw.
    if (context()->eip->connected() == m_connected) return;
    // Without a link nothing was read: the tiles ask to connect, not why a tag failed.
    if (!context()->eip->connected()) m_failures.clear();
    refreshTiles();
  });
  // Names the size actions and does the first refresh, so it comes after the menu, the stack and
  // the connections.
  retranslate();
}

const QList<HmiTile*>& HmiEditorScreen::tiles() const {
  return m_grid->tiles();
}

int HmiEditorScreen::tileSize() const {
  return m_grid->tileSize();
}

// Looked up anew on each call, since the screen may have moved in the list since it was opened.
int HmiEditorScreen::position() const {
  return int(context()->settings->hmiScreens().indexOf(m_screenId));
}

// Hands out a copy, or nothing when the id is not in the list. Changes to the copy have no effect
// until save() is called.
std::optional<HmiScreen> HmiEditorScreen::screen() const {
  return context()->settings->hmiScreens().find(m_screenId);
}

// The index comes from a tile or a dialog and may be out of date by the time it is used, so it is
// checked against the list as it is now.
std::optional<HmiWidget> HmiEditorScreen::element(int index) const {
  const auto current = screen();
  if (!current || index < 0 || index >= current->widgets.size()) return std::nullopt;
  return current->widgets[index];
}

bool HmiEditorScreen::mayEdit() const {
  return context()->auth->isProgrammer();
}

// The order is that of the fields of hmi::Access: programmer, connected, edit mode. It is a
// snapshot, so ask again for each action instead of keeping it.
hmi::Access HmiEditorScreen::access() const {
  return {mayEdit(), context()->eip->connected(), m_editMode};
}

void HmiEditorScreen::retranslate() {
  m_size->setToolTip(tr("Tile size"));
  const QStringList names = {tr("Small"), tr("Medium"), tr("Large")};
  // Relies on the menu holding its three actions in the order the constructor added them.
  for (int i = 0; i < names.size(); ++i) m_sizeMenu->actions()[i]->setText(names[i]);
  m_rename->setToolTip(tr("Rename"));
  m_add->setToolTip(tr("Add element"));
  m_empty->setText(tr("No elements yet — switch to edit mode and tap + ."));
  refresh();
}

void HmiEditorScreen::refresh() {
  const auto current = screen();
  const QString name = current ? current->name : QString();
  // A screen that is gone or has a blank name is titled HMI.
  setTitle(name.isEmpty() ? QStringLiteral("HMI") : name);
  const bool editor = mayEdit();
  m_mode->setVisible(editor);
  // The icon shows the mode a tap leads to, not the current one: play while editing, the pencil
  // while running.
  m_mode->setIcon(m_editMode ? Icons::icon(QStringLiteral("play_arrow"), kRunModeIcon)
                             : Icons::icon(QStringLiteral("edit")));
  m_mode->setToolTip(m_editMode ? tr("Run mode") : tr("Edit mode"));
  m_rename->setVisible(editor && m_editMode);
  m_add->setVisible(editor && m_editMode);
  refreshStatus();
  refreshTiles();
}

void HmiEditorScreen::refreshStatus() {
  const EipService* eip = context()->eip;
  const auto current = screen();
  // The failure count is taken from the same map the tiles are drawn from, and is 0 when the
  // screen no longer exists.
  m_status->setState(m_editMode, eip->connected(), eip->lastBatchMs(), eip->worker() == nullptr,
                     current ? hmi::failedElements(*current, m_failures) : 0);
}

// Redraws from stored values and failures without reading from the controller. Run it after any
// change to the layout, the values, the failures or the access.
void HmiEditorScreen::refreshTiles() {
  const auto current = screen();
  const int count = current ? int(current->widgets.size()) : 0;
  m_stack->setCurrentIndex(count == 0 ? 0 : 1);
  m_grid->setTileCount(count, [this](HmiTile* tile) { setUpTile(tile); });
  const hmi::Access now = access();
  // Remembers the link state these tiles show, for the linkChanged handler to compare with.
  m_connected = now.connected;
  // With no screen the count is 0, so the optional is not dereferenced here.
  for (int i = 0; i < count; ++i)
    m_grid->tiles()[i]->setElement(i, current->widgets[i], m_values, m_failures, now);
}

// Must run once per tile: a second call would connect the signals twice, and one tap would then
// toggle twice. The handlers take the index at the time of the event and look the element up
// again, so the wiring does not depend on which element the tile shows.
void HmiEditorScreen::setUpTile(HmiTile* tile) {
  connect(tile, &HmiTile::toggleRequested, this, &HmiEditorScreen::toggle);
  connect(tile, &HmiTile::momentaryPressed, this, &HmiEditorScreen::pressButton);
  connect(tile, &HmiTile::lockedTapped, this, [this] {
    context()->navigator->showMessage(
        context()->eip->connected() ? tr("Only a programmer may operate this element: it is not released "
                                         "for technicians.")
                                    : tr("Connect first (set IP & slot under Connection)."));
  });
  // The failure is looked up again at the tap, since a poll may have cleared it since the tile was
  // drawn; then no message appears.
  connect(tile, &HmiTile::readFailureTapped, this, [this](int index) {
    const auto target = element(index);
    const auto failure = target ? hmi::tileFailure(*target, m_failures, m_editMode) : std::nullopt;
    if (failure)
      context()->navigator->showMessage(read_failure::tip(failure->tag, failure->reason), kMessageMs,
                                        MessageTone::error);
  });
  connect(tile, &HmiTile::longPressed, this, [this] {
    if (mayEdit()) setEditMode(true);
  });
  connect(tile, &HmiTile::editRequested, this, [this](int index) { openElementDialog(index); });
  connect(tile, &HmiTile::removeRequested, this, &HmiEditorScreen::removeElement);
  connect(tile, &HmiTile::moveRequested, this, &HmiEditorScreen::moveElement);
  connect(tile, &HmiTile::sliderDragged, this, &HmiEditorScreen::dragSlider);
  connect(tile, &HmiTile::sliderReleased, this, &HmiEditorScreen::releaseSlider);
}

void HmiEditorScreen::setEditMode(bool on) {
  // Entering needs a programmer, leaving does not, so edit mode can still be left after the login
  // has changed.
  if (on == m_editMode || (on && !mayEdit())) return;
  m_editMode = on;
  refresh();
}

void HmiEditorScreen::setTileSize(int size) {
  showTileSize(size);
  context()->store->setInt(QString::fromLatin1(kTileSizeKey), size);
}

// Changes grid and menu without storing. The action whose data equals the size gets the tick.
void HmiEditorScreen::showTileSize(int size) {
  m_grid->setTileSize(size);
  for (QAction* action : m_sizeMenu->actions()) action->setChecked(action->data().toInt() == size);
}

QList<PlcTagRef> HmiEditorScreen::pollTags() const {
  // Nothing is polled while editing, so the tiles keep the values read last.
  if (m_editMode) return {};
  const auto current = screen();
  // The tag under a slider drag is passed along so that the collection can treat it apart from the
  // others.
  return current ? hmi::collectTags(*current, m_draggedTag) : QList<PlcTagRef>();
}

void HmiEditorScreen::showReadings(const PlcReadings& readings) {
  // A cycle that ends after the link went says nothing about the tags now.
  if (!context()->eip->connected()) return;
  // Values and failures are updated together before anything is drawn, so that tiles and status
  // line show the same cycle.
  hmi::mergeReadings(m_values, m_failures, readings);
  refreshTiles();
  refreshStatus();  // this poll's cycle time with its values, before the service's statistics
}

// Callers do not refresh after this: the list's changed signal, connected in the constructor, does
// it.
void HmiEditorScreen::save(const HmiScreen& changed) {
  context()->settings->hmiScreens().update(changed);
}

// Without an index the dialog creates an element, with one it edits that element. Returns null for
// a user who may not edit and for an index that has no element.
HmiElementDialog* HmiEditorScreen::openElementDialog(std::optional<int> index) {
  if (!mayEdit()) return nullptr;
  const std::optional<HmiWidget> existing = index ? element(*index) : std::nullopt;
  if (index && !existing) return nullptr;
  auto* dialog =
      new HmiElementDialog(existing ? hmi::ElementForm::from(*existing) : hmi::ElementForm::forNew(),
                           !existing, context()->tags, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // An edited element keeps its id. A new one gets its id on acceptance, so a cancelled dialog
  // uses up none.
  const QString id = existing ? existing->id : QString();
  // The dialog still exists while accepted is emitted, since deletion on close is deferred, so its
  // form can be read here.
  connect(dialog, &QDialog::accepted, this, [this, dialog, index, id] {
    saveElement(index, dialog->form().toWidget(id.isEmpty() ? newId(QStringLiteral("w_")) : id));
  });
  dialog->open();
  return dialog;
}

void HmiEditorScreen::saveElement(std::optional<int> index, const HmiWidget& changed) {
  auto current = screen();
  if (!current) return;
  // The list may have become shorter while the dialog was open. With index 2 and only 2 elements
  // left, the test fails and the element is appended, so the user's input is kept.
  if (index && *index >= 0 && *index < current->widgets.size())
    current->widgets[*index] = changed;
  else
    current->widgets.append(changed);
  save(*current);
}

void HmiEditorScreen::removeElement(int index) {
  auto current = screen();
  if (!current || index < 0 || index >= current->widgets.size()) return;
  current->widgets.removeAt(index);
  save(*current);
}

void HmiEditorScreen::moveElement(int from, int to) {
  auto current = screen();
  if (!current || from == to) return;
  const int count = int(current->widgets.size());
  if (from < 0 || from >= count || to < 0 || to >= count) return;
  // Taking out first makes the target the position in the finished list. Moving 0 to 2 in A, B, C
  // leaves B, C and inserts at 2, which gives B, C, A. The highest target, count - 1, equals the
  // size after removal and so is still a valid place to insert.
  const HmiWidget moved = current->widgets.takeAt(from);
  current->widgets.insert(to, moved);
  save(*current);
}

NameDialog* HmiEditorScreen::openRename() {
  const auto current = screen();
  if (!mayEdit() || !current) return nullptr;
  auto* dialog = new NameDialog(tr("Rename"), QString(), current->name, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] { rename(dialog->name()); });
  dialog->open();
  return dialog;
}

void HmiEditorScreen::rename(const QString& name) {
  auto current = screen();
  if (!current) return;
  // A name of blanks only becomes empty, and refresh() then falls back to the title HMI.
  current->name = name.trimmed();
  save(*current);
}

void HmiEditorScreen::toggle(int index) {
  const auto target = element(index);
  // Checked again here, as login, link or mode may have changed since the tile was drawn.
  if (!target || !hmi::mayWrite(*target, access())) return;
  // The new value is derived from the one held in m_values, not from a fresh read of the tag.
  write(*target, hmi::toggleValue(*target, hmi::tileValue(*target, m_values, false)));
}

// One tap makes two calls and so two writes: onValue when the finger goes down, offValue when it
// lifts. Each call passes the access check on its own.
void HmiEditorScreen::pressButton(int index, bool down) {
  const auto target = element(index);
  if (!target || !hmi::mayWrite(*target, access())) return;
  write(*target, down ? target->onValue : target->offValue);
}

// Sends nothing to the controller: the value goes into m_values, so the tiles follow the finger,
// and the tag is marked as dragged. releaseSlider() does the one write at the end.
void HmiEditorScreen::dragSlider(int index, double value) {
  const auto target = element(index);
  if (!target || !hmi::mayWrite(*target, access())) return;
  m_draggedTag = target->tag;
  m_values.insert(hmi::readRef(*target, target->tag), value);
  refreshTiles();
}

void HmiEditorScreen::releaseSlider(int index, double value) {
  const auto target = element(index);
  if (!target || !hmi::mayWrite(*target, access())) {
    // A refused release ends the drag as well; otherwise the tag would stay marked and pollTags()
    // would go on passing it as dragged.
    m_draggedTag.clear();
    return;
  }
  // The mark is lifted when the write has its result, not on release, because a poll in between
  // may still carry the value from before the write.
  write(*target, value, [this] { m_draggedTag.clear(); });
}

// Shared by toggle, button and slider. The callback done may be empty; it runs on refusal as well
// as after the result, so a caller can clean up in it. Target, value and done are captured by
// value because the result arrives after this call has returned.
void HmiEditorScreen::write(const HmiWidget& target, double value, const std::function<void()>& done) {
  AppContext* ctx = context();
  if (!ctx->eip->connected() || target.tag.isEmpty()) {
    ctx->navigator->showMessage(tr("Connect first (set IP & slot under Connection)."));
    if (done) done();
    return;
  }
  const ControllerWrite::Audit audit{.action = audit::kHmiWrite, .detail = hmi::writeDetail(target, value)};
  // The screen's own update only while it is open; the entry also after it closed.
  ControllerWrite::send(ctx, {target.tag, target.dataType}, value, audit, this,
                        [this, target, value, done](const PlcWriteResult& result) {
                          if (result.written) {
                            // Shows the written value at once instead of waiting for the next
                            // poll. It is stored under the same key the slider drag uses, so it
                            // replaces the dragged value. After a failed write m_values is left as
                            // it was.
                            m_values.insert(hmi::readRef(target, target.tag),
                                            hmi::valueAfterWrite(target, value));
                            refreshTiles();
                          }
                          // Runs for a failed write too, and after the new value is in place.
                          if (done) done();
                        });
}

}  // namespace velmora
