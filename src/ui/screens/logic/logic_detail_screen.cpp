/*
 * Shows one logic page from the settings store and carries edits back to it. The page is never
 * cached: page() looks it up by m_pageId at each use, and changePage applies a change to that
 * fresh copy before saving it. refresh works out from the page, the user's role and the flags
 * m_editing and m_textView what is visible, and it runs again when the page list or the login
 * changes. Program text is the exception to immediate saving, as it stays in the editor until
 * saveCode.
 */
#include "ui/screens/logic/logic_detail_screen.h"

#include "core/auth/auth_service.h"
#include "core/logic/logic_blocks.h"
#include "core/logic/logic_pages.h"
#include "core/logic/logic_templates.h"
#include "core/store/settings_service.h"
#include "ui/frame/navigator.h"
#include "ui/screens/logic/code_view.h"
#include "ui/screens/logic/logic_block_dialog.h"
#include "ui/screens/logic/logic_palettes.h"
#include "ui/screens/logic/logic_parts.h"
#include "ui/screens/logic/network_list.h"
#include "ui/screens/logic/snippet_editor.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/discard_question.h"
#include "ui/widgets/name_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The answer becomes the second argument of CodeView::setCode for program text; text made from
// networks passes true without asking here.
bool highlights(LogicStyle style) {
  return style == LogicStyle::st || style == LogicStyle::awl;
}

}  // namespace

// The action buttons are created in the initialiser list, which runs in the order the members are
// declared in the class, so that order is also the order of the addActionButton calls.
LogicDetailScreen::LogicDetailScreen(AppContext* ctx, int position, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_viewSwitch(addActionButton(QStringLiteral("notes"))),
      m_copy(addActionButton(QStringLiteral("content_copy"))),
      m_addNetwork(addActionButton(QStringLiteral("add"))),
      m_edit(addActionButton(QStringLiteral("edit"))),
      m_template(addActionButton(QStringLiteral("post_add"))),
      m_cancel(addActionButton(QStringLiteral("close"))),
      m_save(addActionButton(QStringLiteral("save"))),
      m_blockPalette(new BlockPalette),
      m_snippetPalette(new SnippetPalette),
      m_stack(new QStackedWidget),
      m_viewer(new CodeView),
      m_editor(new SnippetEditor),
      m_networks(new NetworkList) {
  // A position outside the list leaves m_pageId empty, and page() then gives nothing. With three
  // pages, 2 finds the last one, while 3 and -1 leave the screen without a page.
  const QList<LogicPage> pages = ctx->settings->logicPages();
  if (position >= 0 && position < pages.size()) m_pageId = pages[position].id;

  m_viewSwitch->setObjectName(QStringLiteral("viewSwitchButton"));
  connect(m_viewSwitch, &QToolButton::clicked, this, [this] { setTextView(!m_textView); });
  m_copy->setObjectName(QStringLiteral("copyCodeButton"));
  connect(m_copy, &QToolButton::clicked, this, &LogicDetailScreen::copyCode);
  m_addNetwork->setObjectName(QStringLiteral("addNetworkButton"));
  connect(m_addNetwork, &QToolButton::clicked, this, &LogicDetailScreen::addNetwork);
  m_edit->setObjectName(QStringLiteral("editCodeButton"));
  connect(m_edit, &QToolButton::clicked, this, &LogicDetailScreen::startEditing);
  m_template->setObjectName(QStringLiteral("templateButton"));
  connect(m_template, &QToolButton::clicked, this, &LogicDetailScreen::insertTemplate);
  m_cancel->setObjectName(QStringLiteral("cancelEditButton"));
  connect(m_cancel, &QToolButton::clicked, this, &LogicDetailScreen::cancelEditing);
  m_save->setObjectName(QStringLiteral("saveCodeButton"));
  connect(m_save, &QToolButton::clicked, this, &LogicDetailScreen::saveCode);

  bodyLayout()->addWidget(buildHeader());
  bodyLayout()->addWidget(m_blockPalette);
  // A tap names no target, so the block goes to network 0, branch 0. A drop on the network list
  // brings its own target.
  connect(m_blockPalette, &BlockPalette::tapped, this, [this](LogicBlockType type) { addBlock(0, 0, type); });
  bodyLayout()->addWidget(m_snippetPalette);
  connect(m_snippetPalette, &SnippetPalette::tapped, m_editor, &SnippetEditor::insertSnippet);

  m_stack->addWidget(m_viewer);
  m_stack->addWidget(buildEmptyState());
  // The editor sits in a page of its own for the padding. showContent selects this page through
  // m_editor->parentWidget(), so the editor has to stay its direct child.
  auto* editorPage = new QWidget;
  auto* editorPadding = new QVBoxLayout(editorPage);
  editorPadding->setContentsMargins(16, 8, 16, 12);
  editorPadding->addWidget(m_editor);
  m_stack->addWidget(editorPage);
  m_stack->addWidget(m_networks);
  bodyLayout()->addWidget(m_stack, 1);

  connect(m_networks, &NetworkList::addBranchRequested, this, &LogicDetailScreen::addBranch);
  connect(m_networks, &NetworkList::titleRequested, this, &LogicDetailScreen::openTitleDialog);
  connect(m_networks, &NetworkList::removeRequested, this, &LogicDetailScreen::removeNetwork);
  connect(m_networks, &NetworkList::blockTapped, this, &LogicDetailScreen::openBlockDialog);
  // The output is not a branch index, so a drop there is passed on as branch 0; a drop on zone 2
  // keeps branch 2.
  connect(m_networks, &NetworkList::blockDropped, this, [this](int network, int zone, LogicBlockType type) {
    addBlock(network, zone == logic::kOutputBranch ? 0 : zone, type);
  });
  connect(&ctx->settings->logicPages(), &ProjectListBase::changed, this, &LogicDetailScreen::refresh);
  connect(ctx->auth, &AuthService::changed, this, &LogicDetailScreen::refresh);
  // Must come last: it ends in refresh, which uses the header and empty-state widgets, and these
  // are null until the two build methods have run.
  retranslate();
}

// Builds the header with placeholders only; refresh fills in the chip, label, note and count. The
// style sheet selects by object name, so the background applies to the frame and not to the labels
// inside it.
QWidget* LogicDetailScreen::buildHeader() {
  m_header = new QFrame;
  m_header->setObjectName(QStringLiteral("logicHeader"));
  m_header->setStyleSheet(
      QStringLiteral("#logicHeader { background: %1; }").arg(cssColour(withOpacity(theme::kText, 0.04))));
  auto* row = new QHBoxLayout(m_header);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  m_styleChip = makeStyleChip(LogicStyle::st);
  row->addWidget(m_styleChip, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  m_styleLabel = new QLabel;
  m_styleLabel->setObjectName(QStringLiteral("styleLabel"));
  texts->addWidget(m_styleLabel);
  m_note = new QLabel;
  m_note->setObjectName(QStringLiteral("noteLabel"));
  m_note->setWordWrap(true);
  theme::setTextSize(m_note, 12);
  theme::setTone(m_note, QStringLiteral("dim"));
  texts->addWidget(m_note);
  row->addLayout(texts, 1);
  m_count = new QLabel;
  m_count->setObjectName(QStringLiteral("countLabel"));
  theme::setTextSize(m_count, 13);
  theme::setTone(m_count, QStringLiteral("dim"));
  row->addWidget(m_count, 0, Qt::AlignVCenter);
  return m_header;
}

// One widget serves all the empty cases: showEmpty sets its icon, text and button, and emptyAction
// decides by page style what the button does.
QWidget* LogicDetailScreen::buildEmptyState() {
  m_empty = new QWidget;
  auto* column = new QVBoxLayout(m_empty);
  column->setSpacing(12);
  column->addStretch();
  m_emptyIcon = new IconLabel(QStringLiteral("code"), withOpacity(theme::kText, 0.24), 56);
  column->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
  m_emptyText = new QLabel;
  m_emptyText->setObjectName(QStringLiteral("emptyText"));
  m_emptyText->setAlignment(Qt::AlignCenter);
  theme::setTone(m_emptyText, QStringLiteral("faint"));
  column->addWidget(m_emptyText);
  m_emptyButton = new QPushButton;
  m_emptyButton->setObjectName(QStringLiteral("emptyButton"));
  theme::setStyleProperty(m_emptyButton, "kind", QStringLiteral("filled"));
  connect(m_emptyButton, &QPushButton::clicked, this, &LogicDetailScreen::emptyAction);
  column->addWidget(m_emptyButton, 0, Qt::AlignHCenter);
  column->addStretch();
  return m_empty;
}

QWidget* LogicDetailScreen::content() const {
  // isVisible is also false while the screen itself is hidden, so this gives null before the
  // screen is first shown, even for an existing page.
  return m_stack->isVisible() ? m_stack->currentWidget() : nullptr;
}

// Gives a copy, so altering the result does not touch the store until savePage is called with it.
std::optional<LogicPage> LogicDetailScreen::page() const {
  if (m_pageId.isEmpty()) return std::nullopt;
  return context()->settings->logicPages().find(m_pageId);
}

// Asked at each use rather than remembered, because the login can change while the screen or one
// of its dialogs is open.
bool LogicDetailScreen::mayEdit() const {
  return context()->auth->isProgrammer();
}

// The common path of the edits. Rights are checked and the page is read at the moment of the
// change, so a dialog that was open for a while alters the current page and not the one it was
// opened on. A false from change leaves the store untouched.
void LogicDetailScreen::changePage(const std::function<bool(LogicPage&)>& change) {
  if (!mayEdit() || m_pageId.isEmpty()) return;
  auto current = page();
  if (!current) return pageGone();
  if (!change(*current)) return;
  savePage(*current);
}

void LogicDetailScreen::savePage(const LogicPage& changed) {
  // A failed update is taken to mean that the page is gone, which covers a removal between reading
  // and writing.
  if (!context()->settings->logicPages().update(changed)) pageGone();
}

// The page was removed while this screen showed it (on the list, by an import): the change has
// nowhere to go, and the screen shows a page that no longer exists.
void LogicDetailScreen::pageGone(bool codeOnClipboard) {
  // Cleared before leaving, because hasUnsavedEdits gives true for a missing page as long as
  // editing is on.
  m_editing = false;
  leaveSaying(codeOnClipboard ? tr("This page no longer exists: the change was not saved. "
                                   "The edited code is on the clipboard.")
                              : tr("This page no longer exists: the change was not saved."));
}

void LogicDetailScreen::showMessage(const QString& text) {
  context()->navigator->showMessage(text);
}

void LogicDetailScreen::retranslate() {
  m_copy->setToolTip(tr("Copy code"));
  m_addNetwork->setToolTip(tr("Add network"));
  m_edit->setToolTip(tr("Edit code"));
  m_template->setToolTip(tr("Insert template"));
  m_cancel->setToolTip(tr("Cancel"));
  m_save->setToolTip(tr("Save"));
  // Title, count, view switch tooltip and empty-state texts depend on the page, so refresh
  // translates them.
  refresh();
}

// Can be called at any time, since it only derives the display from the current state. It does not
// load the editor, so a store change during editing keeps the typed text. A logout only hides the
// editor: m_editing stays set, and the text shows again when a programmer logs in.
void LogicDetailScreen::refresh() {
  const auto current = page();
  setTitle(current && !current->name.isEmpty() ? current->name : tr("Logic"));
  const bool programmer = mayEdit();
  const bool networkPage = current && logic::isNetworkStyle(current->style);
  const bool textPage = current && !networkPage;
  // The flags count only where they fit: editing needs a programmer and a text page, the text view
  // a network page. A technician on a ladder page therefore gets the view switch and the copy
  // button, but neither the block palette nor the add button.
  const bool editing = m_editing && programmer && textPage;
  const bool textView = m_textView && networkPage;

  m_viewSwitch->setVisible(networkPage);
  m_viewSwitch->setIcon(Icons::icon(textView ? QStringLiteral("account_tree") : QStringLiteral("notes")));
  m_viewSwitch->setToolTip(textView ? tr("Diagram view") : tr("Text view"));
  m_copy->setVisible(current.has_value());
  m_addNetwork->setVisible(programmer && networkPage && !textView);
  m_edit->setVisible(programmer && textPage && !editing);
  for (QToolButton* button : {m_template, m_cancel, m_save}) button->setVisible(editing);
  m_header->setVisible(current.has_value());
  m_blockPalette->setVisible(programmer && networkPage && !textView);
  m_snippetPalette->setVisible(editing);
  m_stack->setVisible(current.has_value());
  // The visibility calls above have to run first, so that a missing page hides the header,
  // palettes and stack; the rest reads the page.
  if (!current) return;

  m_styleChip->setText(logicStyleCode(current->style));
  m_styleLabel->setText(logicStyleLabel(current->style));
  m_note->setText(current->note);
  m_note->setVisible(!current->note.isEmpty());
  m_count->setText(LogicTexts::pageSize(*current, true));
  if (editing) m_snippetPalette->showSnippetsOf(current->style);
  showContent(*current, programmer, networkPage, editing);
}

// Picks the one widget of the stack to show. Text of white space alone counts as empty, and the
// empty state offers its button to programmers only; the empty text view has neither icon nor
// button.
void LogicDetailScreen::showContent(const LogicPage& current, bool programmer, bool networkPage,
                                    bool editing) {
  if (networkPage && m_textView) {
    const QString text = current.networksAsText();
    if (text.trimmed().isEmpty()) return showEmpty(QString(), tr("No networks yet."), QString());
    m_viewer->setCode(text, true);
    m_stack->setCurrentWidget(m_viewer);
  } else if (networkPage) {
    if (current.networks.isEmpty())
      return showEmpty(QStringLiteral("account_tree"), tr("No networks yet."),
                       programmer ? tr("Add network") : QString());
    m_networks->setNetworks(current.networks, current.style == LogicStyle::kop, programmer);
    m_stack->setCurrentWidget(m_networks);
  } else if (editing) {
    // Only brought to the front here. Loading the page's code at this point would overwrite the
    // typed text on each refresh.
    m_stack->setCurrentWidget(m_editor->parentWidget());
  } else {
    if (current.code.trimmed().isEmpty())
      return showEmpty(QStringLiteral("code"), tr("No program text yet."),
                       programmer ? tr("Insert template") : QString());
    m_viewer->setCode(current.code, highlights(current.style));
    m_stack->setCurrentWidget(m_viewer);
  }
}

// An empty icon or action string hides that part of the empty state.
void LogicDetailScreen::showEmpty(const QString& icon, const QString& text, const QString& action) {
  m_emptyIcon->setVisible(!icon.isEmpty());
  if (!icon.isEmpty()) m_emptyIcon->setIcon(icon);
  m_emptyText->setText(text);
  m_emptyButton->setText(action);
  m_emptyButton->setVisible(!action.isEmpty());
  m_stack->setCurrentWidget(m_empty);
}

// Does what the button's label promised: a network page gets its first network, saved at once,
// while a text page opens the editor with a template that reaches the store only through saveCode.
void LogicDetailScreen::emptyAction() {
  const auto current = page();
  if (!current || !mayEdit()) return;
  if (logic::isNetworkStyle(current->style)) return addNetwork();
  m_editor->load(LogicTemplates::forStyle(current->style, current->name));
  m_editing = true;
  refresh();
  m_editor->setFocus();
}

void LogicDetailScreen::setTextView(bool on) {
  m_textView = on;
  refresh();
}

// Copies what the store holds, not unsaved text in the editor, and gives networks as text in
// either view. With nothing to copy, the clipboard keeps its content and no message appears.
void LogicDetailScreen::copyCode() {
  const auto current = page();
  if (!current) return;
  const QString text = logic::isNetworkStyle(current->style) ? current->networksAsText() : current->code;
  if (text.trimmed().isEmpty()) return;
  QGuiApplication::clipboard()->setText(text);
  showMessage(tr("Copied"));
}

// Appends at the end, so the indexes of the existing networks stay valid. The display follows
// through the list's changed signal.
void LogicDetailScreen::addNetwork() {
  changePage([](LogicPage& page) {
    page.networks.append(logic::newNetwork());
    return true;
  });
}

void LogicDetailScreen::startEditing() {
  const auto current = page();
  if (!current || !mayEdit() || logic::isNetworkStyle(current->style)) return;
  // Loaded from the page each time: text left from a cancelled edit is dropped.
  m_editor->load(current->code);
  // Set before refresh, which shows the editor page only with this flag on; the focus follows once
  // the editor is in front.
  m_editing = true;
  refresh();
  m_editor->setFocus();
}

// Replaces the text in the editor only. The page keeps its code until saveCode, so cancelling
// still returns to it.
void LogicDetailScreen::insertTemplate() {
  const auto current = page();
  if (!current || !m_editing) return;
  m_editor->load(LogicTemplates::forStyle(current->style, current->name));
}

// Compares the texts themselves, so typing a letter and deleting it again leaves nothing unsaved.
// With the page gone, the editor's text counts as unsaved whatever it is.
bool LogicDetailScreen::hasUnsavedEdits() const {
  if (!m_editing) return false;
  const auto current = page();
  return !current || m_editor->text() != current->code;
}

void LogicDetailScreen::cancelEditing() {
  // Shared by both ways out: called directly when nothing differs, otherwise handed to the
  // question. The editor keeps its text, which startEditing replaces next time.
  const auto stop = [this] {
    m_editing = false;
    refresh();
  };
  if (hasUnsavedEdits())
    askDiscardChanges(this, stop);
  else
    stop();
}

void LogicDetailScreen::saveCode() {
  if (!m_editing) return;
  const QString code = m_editor->text();
  // Checked before changePage, whose own handling of a missing page would not put the edited code
  // on the clipboard.
  if (!page()) {
    QGuiApplication::clipboard()->setText(code);
    return pageGone(true);
  }
  // Cleared before the change, so that a refresh set off by the save already shows the viewer
  // instead of the editor.
  m_editing = false;
  changePage([&code](LogicPage& page) {
    page.code = code;
    return true;
  });
  refresh();
}

void LogicDetailScreen::addBlock(int network, int branch, LogicBlockType type) {
  changePage([&](LogicPage& page) {
    logic::addBlock(page, network, branch, type);
    return true;
  });
}

// Gives null if the user may not edit or the block does not exist. The dialog deletes itself on
// closing, so the returned pointer must not be kept beyond that.
LogicBlockDialog* LogicDetailScreen::openBlockDialog(int network, int branch, int block) {
  const auto current = page();
  if (!mayEdit() || !current || network < 0 || network >= current->networks.size()) return nullptr;
  const auto found = logic::blockAt(current->networks[network], branch, block);
  if (!found) return nullptr;
  auto* dialog = new LogicBlockDialog(*found, branch, context()->tags, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Listens to finished rather than accepted, because QDialog emits accepted only for the result
  // Accepted, and kRemoved has to arrive too. The dialog's fields can still be read here, as its
  // deletion is deferred.
  connect(dialog, &QDialog::finished, this, [this, dialog, network, branch, block](int result) {
    if (result != QDialog::Accepted && result != LogicBlockDialog::kRemoved) return;
    changePage([&](LogicPage& page) {
      // The page may have shrunk while the dialog was open: if it was opened for network 2 of
      // three and one was removed, 2 >= 2 gives false and nothing is saved.
      if (network >= page.networks.size()) return false;
      LogicNetwork& target = page.networks[network];
      return result == LogicBlockDialog::kRemoved
                 ? logic::removeBlock(target, branch, block)
                 : logic::changeBlock(target, branch, block, dialog->type(), dialog->tag(), dialog->param());
    });
  });
  dialog->open();
  return dialog;
}

// Works like openBlockDialog, including the second range check on accepting, but accepted is
// enough here because no other result changes the page.
NameDialog* LogicDetailScreen::openTitleDialog(int network) {
  const auto current = page();
  if (!mayEdit() || !current || network < 0 || network >= current->networks.size()) return nullptr;
  auto* dialog = new NameDialog(tr("Network title"), QString(), current->networks[network].title, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog, network] {
    changePage([&](LogicPage& page) {
      if (network >= page.networks.size()) return false;
      page.networks[network].title = dialog->name();
      return true;
    });
  });
  dialog->open();
  return dialog;
}

void LogicDetailScreen::addBranch(int network) {
  changePage([network](LogicPage& page) {
    // An index that no longer fits gives false, so the page is not saved.
    if (network < 0 || network >= page.networks.size()) return false;
    page.networks[network].branches.append(LogicBranch{});
    return true;
  });
}

// The networks behind the removed one move up: after removing 1 of three, the former network 2 is
// network 1, so indexes held from before are stale.
void LogicDetailScreen::removeNetwork(int network) {
  changePage([network](LogicPage& page) {
    if (network < 0 || network >= page.networks.size()) return false;
    page.networks.removeAt(network);
    return true;
  });
}

}  // namespace velmora
