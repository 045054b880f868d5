#pragma once

#include "core/model/plant.h"
#include "ui/cards/card_set.h"
#include "ui/cards/panel_screen.h"
#include "ui/pdf/report_writer.h"

class QToolButton;

namespace velmora {

class SavedVarDialog;
class SavedVarRow;

// The project's saved variables: each read when the user asks and written by hand, never polled.
// Everybody reads and prints the list; programmers add, edit and delete entries; a technician
// writes those released for technicians.
class SavedVarsScreen : public PanelScreen {
  Q_OBJECT
 public:
  explicit SavedVarsScreen(AppContext* ctx, QWidget* parent = nullptr);

  const QList<SavedVarRow*>& rows() const { return m_rows.cards(); }
  QToolButton* printButton() const { return m_print; }
  QToolButton* addButton() const { return m_add; }

  void read(SavedVarRow* row);
  // Writes the value typed on the row, or shows why it cannot be written.
  void write(SavedVarRow* row);
  // The dialog for the entry at this position, or for a new one (programmers only).
  SavedVarDialog* openEditor(std::optional<int> position);
  // The entries the filter shows, as the printed table.
  Report report() const;
  void print();

 protected:
  void retranslate() override;
  void refresh() override;

 private:
  SavedVarRow* makeRow();

  QToolButton* m_print;
  QToolButton* m_add;
  CardSet<SavedVarRow> m_rows;
};

}  // namespace velmora
