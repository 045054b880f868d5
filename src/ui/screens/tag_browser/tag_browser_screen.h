#pragma once

#include "core/plc/tag_listing.h"
#include "ui/frame/scaffold_shell.h"
#include "ui/pdf/report_writer.h"
#include "ui/screens/tag_browser/tag_records.h"
#include "ui/screens/tag_browser/tag_row_delegate.h"

#include <QList>

#include <optional>

class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QTreeView;

namespace velmora {

class EmptyState;

class PersistentFilterField;
class TagTreeModel;

// Every tag of the connected controller as a tree. Programmers load the list and add tags to the
// project; everybody reads values, keeps local descriptions and prints the list.
class TagBrowserScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit TagBrowserScreen(AppContext* ctx, QWidget* parent = nullptr);

  TagTreeModel* model() const { return m_model; }
  QTreeView* tree() const { return m_tree; }
  QToolButton* loadButton() const { return m_load; }
  QToolButton* readAllButton() const { return m_readAll; }
  EmptyState* emptyState() const { return m_empty; }
  QToolButton* printButton() const { return m_print; }
  QMenu* printMenu() const { return m_printMenu; }
  PersistentFilterField* filterField() const { return m_filter; }
  QLabel* countLabel() const { return m_count; }
  bool loading() const { return m_loading; }
  // The loaded list (none before the first load) and the part the filter lets through.
  std::optional<QList<TagInfo>> tags() const { return m_tags; }
  QList<TagInfo> shownTags() const { return m_shown; }

  void load();
  void setFilterText(const QString& text);
  Report report(bool filteredOnly) const;
  void print(bool filteredOnly);
  void openDescription(const QModelIndex& index);
  void openAddAs(const QModelIndex& index);
  void addAs(TagRecordKind kind, const QModelIndex& index);

 protected:
  void retranslate() override;

 private:
  void refresh();
  void applyFilter();
  void onAction(TagRowDelegate::Action action, const QModelIndex& index);
  bool programmer() const;

  TagTreeModel* m_model;
  TagRowDelegate* m_delegate;
  QTreeView* m_tree;
  QToolButton* m_print;
  QMenu* m_printMenu;
  QToolButton* m_load;
  QToolButton* m_readAll;
  QLabel* m_note;
  QLabel* m_busy;
  QLabel* m_disconnected;
  PersistentFilterField* m_filter;
  QLabel* m_count;
  QStackedWidget* m_stack;
  EmptyState* m_empty;
  QTimer* m_ringTimer;
  QString m_filterText;
  std::optional<QList<TagInfo>> m_tags;
  QList<TagInfo> m_shown;
  bool m_loading = false;
  int m_loadRing = 0;
};

}  // namespace velmora
