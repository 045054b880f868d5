#pragma once

#include "ui/frame/scaffold_shell.h"
#include "ui/pdf/report_writer.h"
#include "ui/screens/faults/fault_row_delegate.h"

#include <optional>

class QLabel;
class QListView;
class QMenu;
class QStackedWidget;

namespace velmora {

class EmptyState;

class FaultDialog;
class FaultListModel;
class PersistentFilterField;

// The project's fault definitions with their live state. Everybody filters, marks, acknowledges
// and resets faults (through their acknowledge tag), prints the list and exports or shares it;
// programmers also add, edit, delete and import faults.
class FaultsScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit FaultsScreen(AppContext* ctx, QWidget* parent = nullptr);

  FaultListModel* model() const { return m_model; }
  FaultRowDelegate* delegate() const { return m_delegate; }
  QListView* view() const { return m_view; }
  PersistentFilterField* filterField() const { return m_filter; }
  QToolButton* markedChip() const { return m_markedChip; }
  QToolButton* activeChip() const { return m_activeChip; }
  QLabel* countLabel() const { return m_count; }
  EmptyState* emptyLabel() const { return m_empty; }
  QToolButton* exchangeButton() const { return m_exchange; }
  QToolButton* addButton() const { return m_add; }
  QMenu* exchangeMenu() const { return m_exchangeMenu; }

  void setFilterText(const QString& text);
  // Writes the fault's acknowledge value (reset: 0) to its acknowledge tag and records it.
  void acknowledge(int position, bool reset = false);
  // The fault dialog for the fault at this position, or for a new fault.
  FaultDialog* openEditor(std::optional<int> position);
  void onAction(FaultRowDelegate::Action action, int position);

  // The shown faults as the printed table.
  Report report() const;
  void print();
  void sharePdf();
  // The whole list as xlsx or CSV.
  void shareSheet(bool xlsx);
  void exportSheet(bool xlsx);
  void chooseImport();
  void importFile(const QString& path);

 protected:
  void retranslate() override;

 private:
  void refresh();
  void refreshLink();
  void refreshActions();
  bool programmer() const;
  void fail(const QString& text);

  FaultListModel* m_model;
  FaultRowDelegate* m_delegate;
  QListView* m_view;
  QToolButton* m_exchange;
  QMenu* m_exchangeMenu;
  QToolButton* m_share;
  QToolButton* m_print;
  QToolButton* m_add;
  QLabel* m_filterLabel;
  PersistentFilterField* m_filter;
  QToolButton* m_markedChip;
  QToolButton* m_activeChip;
  QLabel* m_count;
  EmptyState* m_empty;
  QStackedWidget* m_stack;
  bool m_connected = false;
};

}  // namespace velmora
