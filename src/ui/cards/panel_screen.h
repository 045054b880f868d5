#pragma once

#include "ui/frame/scaffold_shell.h"

#include <QString>

class QVBoxLayout;

namespace velmora {

class CentredColumn;
class EmptyState;
class PersistentFilterField;

// The frame of the list panels: the remembered filter field, the column of cards under it and the
// note that stands in while the project has no entry at all. The panels fill the column and follow
// their list, the role and the link.
class PanelScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  // The cards' values are read once a second while the screen is on top.
  static constexpr int kPollMs = 1000;

  PersistentFilterField* filterField() const { return m_filter; }
  EmptyState* emptyState() const { return m_empty; }
  QString filterText() const { return m_filterText; }
  void setFilterText(const QString& text);

 protected:
  PanelScreen(AppContext* ctx, const QString& filterKey, QWidget* parent);

  // The cards go here, before the note.
  QVBoxLayout* cardLayout() const { return m_cards; }
  CentredColumn* scroller() const { return m_scroller; }
  // Shows the note in place of the cards while the project has no entry.
  void setNoEntries(bool none);
  bool programmer() const;
  bool connected() const;
  // Brings the cards in line with the list, the filter, the role and the link.
  virtual void refresh() = 0;
  void retranslate() override;

 private:
  PersistentFilterField* m_filter;
  CentredColumn* m_scroller;
  QVBoxLayout* m_cards;
  EmptyState* m_empty;
  QString m_filterText;
};

}  // namespace velmora
