#pragma once

#include "core/model/documents.h"
#include "core/plans/plan_rules.h"
#include "ui/frame/scaffold_shell.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class QHBoxLayout;

namespace velmora {

class EmptyState;
class HighlightOverlay;
class IoSearchDialog;
class LinkOverlay;
class MarkOverlay;
class MarkToolbar;
class LookupOverlay;
class PageDialog;
class PrintRangeDialog;
class BusyRing;
class PdfView;
class PlanService;
struct PdfLinkTarget;

// The PDF documents of one store: the distribution plans, or (in schema mode) the HVAC schema
// documents. The user pages through the current document, searches it (and, when it does not
// hold the text, the store's other documents), follows its links, switches and removes documents,
// and looks a text of a page up in the I/O list.
class PlanScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  enum class Mode { plan, schema };
  static constexpr int kSearchHighlightMs = 3000;
  static constexpr int kLinkHighlightMs = 4000;

  // A search text that is not blank is searched once, when the first document is shown.
  PlanScreen(AppContext* ctx, PlanService* store, Mode mode, const QString& search = {},
             QWidget* parent = nullptr);
  ~PlanScreen() override;

  PlanService* store() const { return m_store; }
  PdfView* viewer() const { return m_view; }
  EmptyState* emptyState() const { return m_empty; }
  QLineEdit* searchField() const { return m_search; }
  QLabel* matchLabel() const { return m_matchLabel; }
  QProgressBar* searchProgress() const { return m_progress; }
  QWidget* documentBar() const { return m_documentBar; }
  // The document chips, in list order.
  QList<QToolButton*> documentChips() const { return m_chips; }
  QToolButton* pageButton() const { return m_pageButton; }
  QToolButton* previousPageButton() const { return m_previousPage; }
  QToolButton* nextPageButton() const { return m_nextPage; }
  HighlightOverlay* highlight() const { return m_highlight; }
  LinkOverlay* links() const { return m_links; }
  MarkOverlay* marks() const { return m_marks; }
  MarkToolbar* markToolbar() const { return m_markToolbar; }

  int pageCount() const { return m_pageCount; }
  int currentPage() const { return m_currentPage; }
  QList<int> matches() const { return m_matches; }
  int matchIndex() const { return m_matchIndex; }
  bool searching() const { return m_searching; }

  // Adds the PDF at the path to the store and shows it (what "Load PDF" does after the picker).
  void loadPdf(const QString& path);
  // Runs the search as submitting the field does.
  void search(const QString& query);
  void stepMatch(int step);
  void follow(const PdfLinkTarget& link);
  // Looks up the text at a point of a page and asks whether to search it in the I/O list.
  void lookUp(int page, const QPointF& point);
  PageDialog* openPageDialog();
  // Copies a region of a page (page fractions) for the tool "stamp".
  void copyRegion(int page, const QRectF& region);
  // "Print": asks for the pages, composes them on A4 and hands them to the print dialog.
  PrintRangeDialog* print();
  void printPages(const QList<int>& pages);
  // "Export PDF": asks where (the documents folder when the question is not answered) and writes
  // the document with its marks burnt in.
  void exportPdf();
  void exportTo(const QString& target);
  bool printing() const { return m_printing; }
  bool exporting() const { return m_exporting; }
  QToolButton* printButton() const { return m_printButton; }
  QToolButton* exportButton() const { return m_exportButton; }

 Q_SIGNALS:
  // The dialog asking to search a page's text in the I/O list is open (tests wait for it).
  void ioSearchOffered(IoSearchDialog* dialog);

 protected:
  void retranslate() override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildSearchBar();
  QWidget* buildToolbar();
  void refresh();
  void rebuildDocumentBar();
  void refreshSearchState();
  void refreshPageNavigation();
  void refreshOutput();
  QMap<int, QList<PlanAnnotation>> marksByPage() const;
  void onDocumentReady(int pageCount);
  void askText(int page, const QPointF& at);
  void askSymbol(int page, const QPointF& at);
  // A text or symbol mark at a point, in the current colour.
  void addPointMark(int page, const QPointF& at, const QString& type, const QString& text);
  void chooseFile();
  void setSearchText(const QString& text);
  void searchIn(const QString& query, const QStringList& texts);
  void searchOthers(const QString& query, QStringList remaining, int generation);
  void showMatches(const QList<int>& matches, const QString& query);
  void noMatch(const QString& query);
  void highlightText(int page, const QString& needle);
  // Runs `use` with the page's text and word boxes, read on a worker the first time.
  void withPageText(int page, const std::function<void(const plans::PageText&)>& use);

  PlanService* m_store;
  Mode m_mode;
  QString m_searchArgument;
  bool m_autoSearched = false;
  bool m_shownOnce = false;

  QStackedWidget* m_stack;
  EmptyState* m_empty;
  QWidget* m_documentPage;
  QLineEdit* m_search;
  QProgressBar* m_progress;
  QLabel* m_matchLabel;
  QToolButton* m_previousMatch;
  QToolButton* m_nextMatch;
  QWidget* m_documentBar;
  QHBoxLayout* m_chipRow;
  QList<QToolButton*> m_chips;
  QToolButton* m_loadAnother;
  QToolButton* m_zoomOut;
  QToolButton* m_zoomIn;
  QToolButton* m_printButton;
  QToolButton* m_exportButton;
  BusyRing* m_printBusy;
  BusyRing* m_exportBusy;
  bool m_printing = false;
  bool m_exporting = false;
  QToolButton* m_previousPage;
  QToolButton* m_pageButton;
  QToolButton* m_nextPage;
  PdfView* m_view;
  MarkOverlay* m_marks;
  MarkToolbar* m_markToolbar;
  LookupOverlay* m_lookup;
  LinkOverlay* m_links;
  HighlightOverlay* m_highlight;

  int m_pageCount = 0;
  int m_currentPage = 1;
  std::optional<int> m_pendingPage;
  // A document's page texts, lower-cased, once read for a search; kept while it is current.
  QString m_textCachePath;
  std::optional<QStringList> m_textCache;
  QList<int> m_matches;
  int m_matchIndex = -1;
  bool m_searching = false;
  int m_searchGeneration = 0;
  int m_highlightRequest = 0;
  // Page texts with their word boxes, read for highlights and look-ups, per page.
  QHash<int, plans::PageText> m_pageTexts;
};

}  // namespace velmora
