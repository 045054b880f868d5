/*
 * Shows the current PDF of a document store, with controls for searching, paging, marking,
 * printing and exporting it. Changes to the set of documents arrive as
 * PlanService::documentsChanged and lead to refresh(), which hands a newly current path to the
 * viewer; the viewer answers with documentReady, and only then is the page count known. A search
 * reads the current document first, then the others one at a time, and may itself switch
 * documents, leaving the page to open in m_pendingPage. Page texts come in asynchronously, so
 * counters or the document path tell late results from current ones. Printing and exporting each
 * hold a flag that blocks a second run until the first has ended.
 */
#include "ui/screens/plans/plan_screen.h"

#include "core/exchange/file_io.h"
#include "core/plans/plan_service.h"
#include "core/store/filter_store.h"
#include "ui/frame/navigator.h"
#include "ui/pdf/pdf_content.h"
#include "ui/pdf/pdf_view.h"
#include "ui/pdf/plan_output.h"
#include "ui/pdf/print_helper.h"
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/screens/plans/mark_overlay.h"
#include "ui/screens/plans/mark_toolbar.h"
#include "ui/screens/plans/plan_dialogs.h"
#include "ui/screens/plans/plan_overlays.h"
#include "ui/screens/plans/print_range_dialog.h"
#include "ui/screens/plans/symbol_chooser.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/busy_ring.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/spacing.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

// Both modes use this one key, so a plan screen and a schema screen on the same filter store share
// the remembered search text.
const QString kSearchKey = QStringLiteral("plan.search");

// The button is made without a parent; it gets its owner when it is added to a layout that sits on
// a widget.
QToolButton* iconButton(const QString& objectName, const QString& icon) {
  auto* button = new QToolButton;
  button->setObjectName(objectName);
  button->setIcon(Icons::icon(icon));
  button->setIconSize(QSize(theme::px(22), theme::px(22)));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

PlanScreen::PlanScreen(AppContext* ctx, PlanService* store, Mode mode, const QString& search, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_store(store),
      m_mode(mode),
      m_searchArgument(search.trimmed()),
      m_stack(new QStackedWidget),
      m_empty(new EmptyState(QStringLiteral("description"))),
      m_documentPage(new QWidget),
      m_search(new QLineEdit),
      m_progress(new QProgressBar),
      m_matchLabel(new QLabel),
      m_previousMatch(iconButton(QStringLiteral("previousMatchButton"), QStringLiteral("keyboard_arrow_up"))),
      m_nextMatch(iconButton(QStringLiteral("nextMatchButton"), QStringLiteral("keyboard_arrow_down"))),
      m_documentBar(new QScrollArea),
      m_chipRow(new QHBoxLayout),
      m_loadAnother(iconButton(QStringLiteral("loadAnotherButton"), QStringLiteral("upload_file"))),
      m_zoomOut(iconButton(QStringLiteral("zoomOutButton"), QStringLiteral("zoom_out"))),
      m_zoomIn(iconButton(QStringLiteral("zoomInButton"), QStringLiteral("zoom_in"))),
      m_printButton(iconButton(QStringLiteral("printButton"), QStringLiteral("print"))),
      m_exportButton(iconButton(QStringLiteral("exportButton"), QStringLiteral("picture_as_pdf"))),
      m_printBusy(new BusyRing),
      m_exportBusy(new BusyRing),
      m_previousPage(iconButton(QStringLiteral("previousPageButton"), QStringLiteral("chevron_left"))),
      m_pageButton(new QToolButton),
      m_nextPage(iconButton(QStringLiteral("nextPageButton"), QStringLiteral("chevron_right"))),
      m_view(new PdfView),
      m_marks(new MarkOverlay(m_view, store)) {
  // A search handed over (from the I/O list) replaces the remembered one.
  if (!m_searchArgument.isEmpty()) ctx->filters->set(kSearchKey, m_searchArgument);
  // A remembered text only fills the field. The search that starts by itself in onDocumentReady()
  // looks at m_searchArgument, which stays empty in that case. The text is set before
  // buildSearchBar() connects textChanged, so that handler does not see it.
  m_search->setText(m_searchArgument.isEmpty() ? ctx->filters->get(kSearchKey) : m_searchArgument);

  m_empty->setObjectName(QStringLiteral("planEmpty"));
  connect(m_empty->actionButton(), &QPushButton::clicked, this, &PlanScreen::chooseFile);

  auto* column = new QVBoxLayout(m_documentPage);
  column->setContentsMargins(spacing::kListScreenPadding.left(), spacing::kListScreenPadding.top(),
                             spacing::kListScreenPadding.right(), 0);
  column->setSpacing(6);
  column->addWidget(buildSearchBar());
  // The member is declared as a plain QWidget, but the initialiser list always makes it a
  // QScrollArea, so the static cast holds. Change both together.
  auto* bar = static_cast<QScrollArea*>(m_documentBar);
  bar->setObjectName(QStringLiteral("documentBar"));
  bar->setFixedHeight(theme::px(42));
  bar->setFrameShape(QFrame::NoFrame);
  bar->setWidgetResizable(true);
  bar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* chips = new QWidget;
  chips->setLayout(m_chipRow);
  m_chipRow->setContentsMargins(0, 0, 0, 0);
  m_chipRow->setSpacing(6);
  // This stretch stays the last item of the row for good: it keeps the chips to the left, and
  // rebuildDocumentBar() counts on it when it empties the row.
  m_chipRow->addStretch();
  bar->setWidget(chips);
  column->addWidget(m_documentBar);
  column->addWidget(buildToolbar());
  m_view->setObjectName(QStringLiteral("planViewer"));
  column->addWidget(m_view, 1);

  m_stack->addWidget(m_empty);
  m_stack->addWidget(m_documentPage);
  bodyLayout()->addWidget(m_stack, 1);

  // Over the pages, bottom to top: the marks, the look-up of a text, the links, the highlight.
  m_view->addOverlay(m_marks);
  // Look-ups and links react only while no mark tool is chosen, so that a click meant to place a
  // mark does not also open a dialog or jump to another page. The handler uses m_lookup and
  // m_links, which are assigned just below, so the tool must not change before then.
  connect(m_marks, &MarkOverlay::toolChanged, this, [this] {
    const bool viewing = m_marks->tool() == MarkOverlay::Tool::none;
    m_lookup->setActive(viewing);
    m_links->setActive(viewing);
    m_view->updateOverlays();
  });
  connect(m_marks, &MarkOverlay::textRequested, this, &PlanScreen::askText);
  connect(m_marks, &MarkOverlay::symbolRequested, this, &PlanScreen::askSymbol);
  connect(m_marks, &MarkOverlay::regionChosen, this, &PlanScreen::copyRegion);
  m_lookup = new LookupOverlay(m_view, [this](int page, const QPointF& point) { lookUp(page, point); });
  m_links = new LinkOverlay(m_view, [this](const PdfLinkTarget& link) { follow(link); });
  m_highlight = new HighlightOverlay(m_view);
  m_view->addOverlay(m_lookup);
  m_view->addOverlay(m_links);
  m_view->addOverlay(m_highlight);
  connect(m_view, &PdfView::documentReady, this, &PlanScreen::onDocumentReady);
  connect(m_view, &PdfView::documentFailed, this, [this](const QString& reason) {
    context()->navigator->showMessage(tr("The document cannot be opened: %1").arg(reason), kMessageLongMs,
                                      MessageTone::error);
  });
  connect(m_view, &PdfView::currentPageChanged, this, [this](int page) {
    m_currentPage = page;
    refreshPageNavigation();
  });
  connect(m_store, &PlanService::documentsChanged, this, &PlanScreen::refresh);
  retranslate();
  // This has to come last: refresh() gives the viewer its document and resets the overlays, so the
  // overlays must exist and the viewer's signals must be connected by now.
  refresh();
}

PlanScreen::~PlanScreen() = default;

QWidget* PlanScreen::buildSearchBar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::kGap);
  m_search->setObjectName(QStringLiteral("planSearch"));
  m_search->addAction(Icons::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
  m_search->setClearButtonEnabled(true);
  m_search->setProperty(kClearsOnEscape, true);
  connect(m_search, &QLineEdit::returnPressed, this, [this] { search(m_search->text()); });
  // Emptying the field forgets the search at once, without waiting for Return. This cannot be left
  // to search(), which returns on a blank text before it touches the matches.
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!text.isEmpty()) return;
    context()->filters->set(kSearchKey, QString());
    m_matches.clear();
    m_matchIndex = -1;
    refreshSearchState();
  });
  row->addWidget(m_search, 1);
  m_progress->setObjectName(QStringLiteral("searchProgress"));
  // A range of 0 to 0 turns the bar into a busy indicator without a percentage, as the length of a
  // search is not known beforehand.
  m_progress->setRange(0, 0);
  m_progress->setTextVisible(false);
  m_progress->setFixedSize(theme::px(48), theme::px(6));
  row->addWidget(m_progress);
  m_matchLabel->setObjectName(QStringLiteral("matchLabel"));
  row->addWidget(m_matchLabel);
  connect(m_previousMatch, &QToolButton::clicked, this, [this] { stepMatch(-1); });
  connect(m_nextMatch, &QToolButton::clicked, this, [this] { stepMatch(1); });
  row->addWidget(m_previousMatch);
  row->addWidget(m_nextMatch);
  return bar;
}

QWidget* PlanScreen::buildToolbar() {
  m_markToolbar = new MarkToolbar(m_marks, m_store);
  // The screen's own buttons go into the mark toolbar's trailing layout, so marks and page tools
  // share one row and scroll together. The toolbar needs m_marks, which the initialiser list has
  // already made.
  QHBoxLayout* row = m_markToolbar->trailingLayout();
  connect(m_loadAnother, &QToolButton::clicked, this, &PlanScreen::chooseFile);
  row->addStretch();
  row->addWidget(m_loadAnother);
  connect(m_zoomOut, &QToolButton::clicked, m_view, &PdfView::zoomOut);
  connect(m_zoomIn, &QToolButton::clicked, m_view, &PdfView::zoomIn);
  row->addWidget(m_zoomOut);
  row->addWidget(m_zoomIn);
  // No range check is needed for these two clicks, because refreshPageNavigation() disables the
  // previous button on page 1 and the next button on the last page.
  connect(m_previousPage, &QToolButton::clicked, this, [this] { m_view->goToPage(m_currentPage - 1); });
  connect(m_nextPage, &QToolButton::clicked, this, [this] { m_view->goToPage(m_currentPage + 1); });
  m_pageButton->setObjectName(QStringLiteral("pageButton"));
  m_pageButton->setAutoRaise(true);
  theme::setTextSize(m_pageButton, 13);
  connect(m_pageButton, &QToolButton::clicked, this, &PlanScreen::openPageDialog);
  row->addWidget(m_previousPage);
  row->addWidget(m_pageButton);
  row->addWidget(m_nextPage);
  for (QToolButton* button : {m_printButton, m_exportButton}) {
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    theme::setTextSize(button, 10);
  }
  connect(m_printButton, &QToolButton::clicked, this, &PlanScreen::print);
  connect(m_exportButton, &QToolButton::clicked, this, &PlanScreen::exportPdf);
  row->addWidget(m_printBusy);
  row->addWidget(m_printButton);
  row->addWidget(m_exportBusy);
  row->addWidget(m_exportButton);
  // A laptop's narrow window scrolls the tools sideways rather than squeezing them.
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("planToolbar"));
  area->setWidget(m_markToolbar);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFixedHeight(m_markToolbar->sizeHint().height() + 10);
  return area;
}

// Texts that depend on state are not set here directly: refreshOutput() chooses between "Print"
// and "Printing…", and refreshPageNavigation() writes the page numbers. A new language therefore
// keeps a running job and the current page on display.
void PlanScreen::retranslate() {
  setTitle(m_mode == Mode::schema ? QStringLiteral("Schema") : tr("Distribution Plan"));
  m_empty->setText(m_mode == Mode::schema ? tr("No schema loaded") : tr("No distribution plan loaded"));
  m_empty->setActionText(tr("Load PDF"));
  m_search->setPlaceholderText(tr("Search designation…"));
  m_previousMatch->setToolTip(tr("Previous match"));
  m_nextMatch->setToolTip(tr("Next match"));
  m_loadAnother->setToolTip(tr("Load another PDF"));
  m_previousPage->setToolTip(tr("Previous page"));
  m_nextPage->setToolTip(tr("Next page"));
  refreshOutput();
  m_zoomOut->setToolTip(tr("Zoom out"));
  m_zoomIn->setToolTip(tr("Zoom in"));
  refreshPageNavigation();
}

void PlanScreen::showEvent(QShowEvent* event) {
  ScaffoldShell::showEvent(event);
  // The exchange sets the flag and returns its old value, so the code below runs for the first
  // show only and not when the screen is shown again.
  if (std::exchange(m_shownOnce, true)) return;
  // The store is read again once the screen stands: a document may have been added meanwhile.
  QTimer::singleShot(0, this, [this] { m_store->load(); });
}

// Brings the screen in line with the store, and can be called at any time. The viewer is touched
// only if the current path differs from the one it shows, so adding or removing another document
// does not throw the user back to page 1.
void PlanScreen::refresh() {
  const QString current = m_store->currentDocument();
  m_stack->setCurrentWidget(current.isEmpty() ? static_cast<QWidget*>(m_empty) : m_documentPage);
  if (m_view->documentPath() != current) {
    // Another document: the viewer starts over, and what was read of the old one goes.
    m_view->setDocument(current);
    // A count of 0 means "not known yet": it hides the page buttons and makes print() and
    // openPageDialog() do nothing until onDocumentReady() sets the real number. That call must
    // come after these resets, or its count would be overwritten.
    m_pageCount = 0;
    m_currentPage = 1;
    m_links->reset();
    m_marks->reset();
    m_highlight->clear();
    // The texts are keyed by page number alone, so entries of the old document would be taken for
    // pages of the new one if they stayed.
    m_pageTexts.clear();
  }
  rebuildDocumentBar();
  refreshSearchState();
  refreshPageNavigation();
}

void PlanScreen::rebuildDocumentBar() {
  const QStringList documents = m_store->documents();
  // With a single document the whole bar is hidden, and the button for removing that document with
  // it.
  m_documentBar->setVisible(documents.size() > 1);
  // The select buttons go first, then the loop deletes the widgets that held them, stopping at the
  // last item, the stretch. That is why insertWidget(i, chip) below puts the new chips before the
  // stretch and in the store's order.
  qDeleteAll(std::exchange(m_chips, {}));
  while (m_chipRow->count() > 1) delete m_chipRow->takeAt(0)->widget();
  for (int i = 0; i < documents.size(); ++i) {
    const QString path = documents[i];
    auto* chip = new QWidget;
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* select = new QToolButton;
    select->setObjectName(QStringLiteral("documentChip"));
    select->setText(planDocumentLabel(path));
    select->setToolTip(QDir::toNativeSeparators(path));
    select->setCheckable(true);
    select->setChecked(path == m_store->currentDocument());
    theme::setStyleProperty(select, "chip", true);
    theme::setTextSize(select, 12);
    // The path is captured by value rather than the index, as positions shift when a document is
    // added or removed.
    connect(select, &QToolButton::clicked, this, [this, path] {
      // The button is checkable, so clicking the chip of the current document has just unchecked
      // it; rebuilding the bar puts the check back.
      if (path == m_store->currentDocument()) return refreshSearchState(), rebuildDocumentBar();
      m_store->switchTo(path);
    });
    auto* remove = iconButton(QStringLiteral("removeDocumentButton"), QStringLiteral("close"));
    remove->setIconSize(QSize(theme::px(16), theme::px(16)));
    remove->setToolTip(tr("Remove %1").arg(planDocumentLabel(path)));
    connect(remove, &QToolButton::clicked, this, [this, path] { m_store->removeDocument(path); });
    row->addWidget(select);
    row->addWidget(remove);
    m_chipRow->insertWidget(i, chip);
    m_chips.append(select);
  }
}

// The busy bar and the match controls exclude each other: matches left from the last search stay
// hidden while a new one runs. The label counts from 1, so index 0 of 3 matches reads "1/3".
void PlanScreen::refreshSearchState() {
  m_progress->setVisible(m_searching);
  const bool found = !m_searching && !m_matches.isEmpty();
  m_matchLabel->setVisible(found);
  m_previousMatch->setVisible(found);
  m_nextMatch->setVisible(found);
  if (found) m_matchLabel->setText(QStringLiteral("%1/%2").arg(m_matchIndex + 1).arg(m_matches.size()));
}

void PlanScreen::refreshPageNavigation() {
  const bool known = m_pageCount > 0;
  for (QWidget* part : {static_cast<QWidget*>(m_previousPage), static_cast<QWidget*>(m_pageButton),
                        static_cast<QWidget*>(m_nextPage)})
    part->setVisible(known);
  if (!known) return;
  m_pageButton->setText(tr("Page %1 / %2").arg(m_currentPage).arg(m_pageCount));
  // On page 1 of 5 only the next button is enabled, on page 5 only the previous one; a document of
  // one page has both disabled.
  m_previousPage->setEnabled(m_currentPage > 1);
  m_nextPage->setEnabled(m_currentPage < m_pageCount);
}

// The page count is stored before anything else because highlightText() refuses pages above it,
// and the search started here can end there.
void PlanScreen::onDocumentReady(int pageCount) {
  m_pageCount = pageCount;
  m_currentPage = m_view->currentPage();
  refreshPageNavigation();
  // The flag lets the handed-over text be searched for the first document only. Without it,
  // switching documents would start the same search again.
  if (!m_autoSearched && !m_searchArgument.isEmpty()) {
    m_autoSearched = true;
    search(m_searchArgument);
  }
  // The exchange empties m_pendingPage, so the jump happens once and not again for the next
  // document. The zero timer delays it until the viewer has returned from its documentReady
  // signal.
  if (const std::optional<int> pending = std::exchange(m_pendingPage, std::nullopt)) {
    QTimer::singleShot(0, this, [this, page = *pending] {
      m_view->goToPage(page);
      highlightText(page, m_search->text().trimmed().toLower());
    });
  }
}

void PlanScreen::chooseFile() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Load PDF"), FileIo::dialogFolder(), tr("PDF documents (*.pdf)"));
  if (!path.isEmpty()) loadPdf(path);
}

void PlanScreen::loadPdf(const QString& path) {
  // Binding the continuation to this screen makes it run on the screen's thread, and drops it if
  // the screen is destroyed first. An error leaves the matches and the cached texts as they were.
  m_store->setPdf(path).then(this, [this](const QString& error) {
    if (!error.isEmpty()) {
      context()->navigator->showMessage(tr("The PDF could not be added: %1").arg(error), kMessageLongMs,
                                        MessageTone::error);
      return;
    }
    m_textCache.reset();
    m_matches.clear();
    m_matchIndex = -1;
    refresh();
  });
}

void PlanScreen::search(const QString& query) {
  // The text is remembered as typed, even if it is blank; trimming and lower-casing apply only to
  // the comparison.
  context()->filters->set(kSearchKey, query);
  const QString q = query.trimmed().toLower();
  const QString current = m_store->currentDocument();
  if (q.isEmpty() || current.isEmpty()) return;
  // Each search takes a new number, and texts read for an older one are dropped. If search 4 is
  // still reading when search 5 starts, the result of 4 finds m_searchGeneration at 5 and returns.
  const int generation = ++m_searchGeneration;
  m_searching = true;
  refreshSearchState();
  // The cache holds the texts of one document only, so its path must match the current one. On a
  // match the search of this document runs at once, without reading the file again.
  if (m_textCache && m_textCachePath == current) return searchIn(query, *m_textCache);
  pdf_content::pageTexts(current).then(this, [this, query, current, generation](const QStringList& texts) {
    if (generation != m_searchGeneration) return;
    m_textCachePath = current;
    m_textCache = texts;
    searchIn(query, texts);
  });
}

namespace {

// Returns page numbers counted from 1, in ascending order. A page is listed once however often it
// holds the text: for "k1" in {"a", "k1 k1", "k1"} the result is [2, 3]. The comparison is
// case-sensitive, so the texts and q must both be lower-cased already.
QList<int> pagesHolding(const QStringList& texts, const QString& q) {
  QList<int> pages;
  for (int i = 0; i < texts.size(); ++i)
    if (texts[i].contains(q)) pages.append(i + 1);
  return pages;
}

}  // namespace

void PlanScreen::searchIn(const QString& query, const QStringList& texts) {
  const QString q = query.trimmed().toLower();
  const QList<int> found = pagesHolding(texts, q);
  if (!found.isEmpty()) return showMatches(found, q);
  // Only a miss in the current document leads on to the others. m_searching stays true meanwhile,
  // until searchOthers() finds a page or noMatch() ends the search.
  QStringList others = m_store->documents();
  others.removeAll(m_store->currentDocument());
  searchOthers(query, others, m_searchGeneration);
}

// Reads one document per call and calls itself with the rest, so the first document with a match
// wins and later ones are not read. With [B, C] and no match in B it goes on with [C], then with
// an empty list, which ends in noMatch().
void PlanScreen::searchOthers(const QString& query, QStringList remaining, int generation) {
  if (remaining.isEmpty()) return noMatch(query);
  const QString path = remaining.takeFirst();
  pdf_content::pageTexts(path).then(
      this, [this, query, path, remaining, generation](const QStringList& texts) {
        if (generation != m_searchGeneration) return;
        const QList<int> found = pagesHolding(texts, query.trimmed().toLower());
        if (found.isEmpty()) return searchOthers(query, remaining, generation);
        // Shown on its first matching page once the viewer has opened it.
        m_pendingPage = found.first();
        m_store->switchTo(path);
        // The texts just read belong to the document that is now current, so they are kept and a
        // further search in it need not read them again.
        m_textCachePath = path;
        m_textCache = texts;
        m_matches = found;
        m_matchIndex = 0;
        m_searching = false;
        refreshSearchState();
        // German quotes in German, straight ones in English.
        context()->navigator->showMessage(tr("Found in \"%1\"").arg(planDocumentLabel(path)));
      });
}

// Needs at least one match, as first() is called without a check; searchIn() calls it only with a
// list that is not empty.
void PlanScreen::showMatches(const QList<int>& matches, const QString& q) {
  m_matches = matches;
  m_matchIndex = 0;
  m_searching = false;
  refreshSearchState();
  m_view->goToPage(matches.first());
  highlightText(matches.first(), q);
}

void PlanScreen::noMatch(const QString& query) {
  m_matches.clear();
  m_matchIndex = -1;
  m_searching = false;
  refreshSearchState();
  context()->navigator->showMessage(tr("No match for \"%1\"").arg(query.trimmed()));
}

// The matches are pages, not single hits, so a step moves to another page that holds the text. The
// result of steppedMatch() is used directly as an index and must lie between 0 and the size minus
// 1.
void PlanScreen::stepMatch(int step) {
  if (m_matches.isEmpty()) return;
  m_matchIndex = plans::steppedMatch(m_matchIndex, step, int(m_matches.size()));
  refreshSearchState();
  const int page = m_matches[m_matchIndex];
  m_view->goToPage(page);
  highlightText(page, m_search->text().trimmed().toLower());
}

// Calls `use` at once if the page's text is cached, otherwise later from a continuation. Callers
// must cope with both, and anything `use` refers to must still exist by then, so capture values.
void PlanScreen::withPageText(int page, const std::function<void(const plans::PageText&)>& use) {
  if (const auto it = m_pageTexts.constFind(page); it != m_pageTexts.cend()) return use(*it);
  // Read once per page and kept; a text that comes in after the document changed is dropped.
  const QString path = m_view->documentPath();
  pdf_content::pageText(path, page).then(this, [this, page, path, use](const plans::PageText& text) {
    if (path != m_view->documentPath()) return;
    m_pageTexts.insert(page, text);
    use(text);
  });
}

void PlanScreen::highlightText(int page, const QString& needle) {
  if (page < 1 || page > m_pageCount || needle.isEmpty()) return;
  // Only the latest highlight asked for is shown: an older one whose page text comes in later
  // must not take its place (nor scroll back to its page).
  const int request = ++m_highlightRequest;
  const auto show = [this, page, needle, request](const plans::PageText& text) {
    if (request != m_highlightRequest) return;
    // A page can contain the text and still yield no area to light up; the view then stays on the
    // page without a highlight.
    const std::optional<QRectF> area = plans::highlightFor(text, needle);
    if (!area) return;
    m_highlight->show(page, *area, kSearchHighlightMs);
    m_view->ensureVisible(page, *area);
  };
  withPageText(page, show);
}

void PlanScreen::follow(const PdfLinkTarget& link) {
  // A page number of 0 or less marks a link out of the document; a positive one is a page within
  // it, and is ignored if it lies beyond the last page.
  if (link.page <= 0) {
    const QUrl url(link.url);
    // A document may point anywhere; only web and mail addresses are opened.
    if (plans::opensExternally(url)) QDesktopServices::openUrl(url);
    return;
  }
  if (link.page > m_pageCount) return;
  // Raising the counter cancels a search highlight still waiting for its page text, which would
  // otherwise replace the band shown here and scroll away from the destination.
  ++m_highlightRequest;
  const QSizeF size = m_view->pageSize(link.page);
  const QRectF band = plans::destinationBand(size, link.fromBottom);
  // The destination with the whole band lit around it in view.
  m_view->goToPoint(link.page, band.top());
  m_highlight->show(link.page, band, kLinkHighlightMs);
}

void PlanScreen::lookUp(int page, const QPointF& point) {
  const auto offer = [this, point](const plans::PageText& text) {
    auto* dialog = new IoSearchDialog(plans::wordAt(text, point), this);
    // The dialog deletes itself on closing, so its text has to be read inside the accepted handler
    // and no pointer to it may be kept. open() returns at once, and the signal below is sent while
    // the dialog is showing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
      if (!dialog->text().isEmpty()) context()->navigator->push(new IoListScreen(context(), dialog->text()));
    });
    dialog->open();
    Q_EMIT ioSearchOffered(dialog);
  };
  withPageText(page, offer);
}

// A point mark is stored as a box without extent: a click at (0.25, 0.5) gives x1 = x2 = 0.25 and
// y1 = y2 = 0.5. For a symbol, the text field carries the chosen symbol instead of written words.
void PlanScreen::addPointMark(int page, const QPointF& at, const QString& type, const QString& text) {
  PlanAnnotation mark;
  mark.type = type;
  mark.x1 = mark.x2 = at.x();
  mark.y1 = mark.y2 = at.y();
  mark.text = text;
  mark.color = m_marks->colour();
  m_store->add(page, mark);
}

void PlanScreen::askText(int page, const QPointF& at) {
  auto* dialog = new MarkTextDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog, page, at] {
    // Blank input adds no mark, but otherwise the text is kept as typed, with its leading and
    // trailing spaces.
    if (!dialog->text().trimmed().isEmpty()) addPointMark(page, at, QStringLiteral("text"), dialog->text());
  });
  dialog->open();
}

void PlanScreen::askSymbol(int page, const QPointF& at) {
  // The mark colour is a number read as 32-bit ARGB. It goes through quint32 to keep the bits as
  // they are, and fromRgba() is used because it keeps the alpha part: 0xFFFF0000 becomes opaque
  // red.
  auto* chooser =
      new SymbolChooser(m_mode == Mode::schema, QColor::fromRgba(QRgb(quint32(m_marks->colour()))), this);
  chooser->setAttribute(Qt::WA_DeleteOnClose);
  connect(chooser, &QDialog::accepted, this,
          [this, chooser, page, at] { addPointMark(page, at, QStringLiteral("symbol"), chooser->chosen()); });
  chooser->open();
}

void PlanScreen::copyRegion(int page, const QRectF& region) {
  pdf_content::regionPng(m_view->documentPath(), page, region)
      .then(this, [this, region](const QByteArray& png) {
        // An empty image means the region could not be rendered; the earlier stamp then stays in
        // place and no message appears.
        if (png.isEmpty()) return;
        m_marks->setStamp({QString::fromLatin1(png.toBase64()), region.size()});
        context()->navigator->showMessage(tr("Region copied — tap to paste."));
      });
}

// Shows the two job flags on the buttons. Code that changes m_printing or m_exporting must call
// this afterwards, or the button stays disabled or the busy ring goes on turning.
void PlanScreen::refreshOutput() {
  m_printButton->setText(m_printing ? tr("Printing…") : tr("Print"));
  m_exportButton->setText(m_exporting ? tr("Exporting…") : tr("Export PDF"));
  m_printButton->setEnabled(!m_printing);
  m_exportButton->setEnabled(!m_exporting);
  m_printBusy->setVisible(m_printing);
  m_exportBusy->setVisible(m_exporting);
}

// Builds a new map, keyed by page, with the bare annotations taken out of the store's marks. As
// the job receives this copy, marks drawn after it has started are not part of its output.
QMap<int, QList<PlanAnnotation>> PlanScreen::marksByPage() const {
  QMap<int, QList<PlanAnnotation>> marks;
  for (auto it = m_store->annotations().cbegin(); it != m_store->annotations().cend(); ++it) {
    QList<PlanAnnotation>& page = marks[it.key()];
    for (const PlanMark& mark : it.value()) page.append(mark.annotation);
  }
  return marks;
}

// Returns null if a print job is running or no page count is known yet. Otherwise the dialog is
// already open and deletes itself when closed, so a caller should not hold on to the pointer.
PrintRangeDialog* PlanScreen::print() {
  if (m_printing || m_pageCount <= 0) return nullptr;
  auto* dialog = new PrintRangeDialog(m_currentPage, m_pageCount, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] { printPages(dialog->pages()); });
  dialog->open();
  return dialog;
}

void PlanScreen::printPages(const QList<int>& pages) {
  if (m_printing || pages.isEmpty()) return;
  m_printing = true;
  refreshOutput();
  // The size is read now because the composing ends later, when the viewer may already show
  // another document. It decides the paper orientation for the whole job.
  const QSizeF firstPage = m_view->pageSize(pages.first());
  PlanOutput::composeForPrint(m_view->documentPath(), marksByPage(), pages)
      .then(this, [this, firstPage](const std::pair<QByteArray, QString>& composed) {
        // Both outcomes end here, a failed composition and the end of the print dialog's job, so
        // m_printing is cleared on either path. An empty text means there is no error to report.
        const auto done = [this](const QString& error) {
          m_printing = false;
          refreshOutput();
          if (!error.isEmpty())
            context()->navigator->showMessage(tr("Printing failed: %1").arg(error), kMessageLongMs,
                                              MessageTone::error);
        };
        // The pair holds the composed document first and an error text second; the document is
        // used only if the error is empty.
        if (!composed.second.isEmpty()) return done(composed.second);
        PrintHelper::printWithDialog(this, composed.first, PlanOutput::paperOrientation(firstPage))
            .then(this, done);
      });
}

void PlanScreen::exportPdf() {
  if (m_exporting || m_store->currentDocument().isEmpty()) return;
  const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                .filePath(PlanOutput::defaultFileName());
  const QString chosen =
      QFileDialog::getSaveFileName(this, tr("Save marked PDF"), suggested, tr("PDF documents (*.pdf)"));
  // Not answered: the documents folder under the day's name.
  exportTo(PlanOutput::exportTarget(chosen));
}

void PlanScreen::exportTo(const QString& target) {
  // Checked here as well as in exportPdf(), since this method is public and can be called without
  // the file dialog.
  if (m_exporting) return;
  m_exporting = true;
  refreshOutput();
  PlanOutput::exportMarkedPlan(m_view->documentPath(), marksByPage(), target)
      .then(this, [this, target](const QString& error) {
        m_exporting = false;
        refreshOutput();
        if (error.isEmpty())
          context()->navigator->showMessage(tr("Saved: %1").arg(QDir::toNativeSeparators(target)), 5000,
                                            MessageTone::success);
        else
          context()->navigator->showMessage(tr("Export failed: %1").arg(error), kMessageLongMs,
                                            MessageTone::error);
      });
}

PageDialog* PlanScreen::openPageDialog() {
  if (m_pageCount <= 0) return nullptr;
  auto* dialog = new PageDialog(m_currentPage, m_pageCount, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    // The dialog may close without a usable page number; the view then stays where it is.
    if (const std::optional<int> page = dialog->page()) m_view->goToPage(*page);
  });
  dialog->open();
  return dialog;
}

}  // namespace velmora
