#pragma once

#include "ui/frame/scaffold_shell.h"

class QLabel;
class QListView;
class QToolButton;

namespace velmora {

class EmptyState;

class ActionLogModel;

// The audit log of user actions, newest first. A signed-in programmer can clear it.
class ActionLogScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit ActionLogScreen(AppContext* ctx, QWidget* parent = nullptr);

  QListView* view() const { return m_view; }
  ActionLogModel* model() const { return m_model; }
  QToolButton* clearButton() const { return m_clear; }
  EmptyState* emptyLabel() const { return m_empty; }

  void refresh();

 protected:
  void retranslate() override;
  void changeEvent(QEvent* event) override;

 private:
  ActionLogModel* m_model;
  QListView* m_view;
  EmptyState* m_empty;
  QToolButton* m_clear;
  QWidget* m_column = nullptr;
};

}  // namespace velmora
