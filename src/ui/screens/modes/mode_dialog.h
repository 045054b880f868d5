#pragma once

#include "core/model/plant.h"
#include "ui/cards/panel_dialog.h"

#include <QList>

class QToolButton;

namespace velmora {

// Edits one mode selector: label, tag, type, its modes
// (label and value, one row each, at least one) and whether technicians may switch it. An empty mode
// value means 0; a value that the chosen type cannot hold keeps Save disabled and says why.
class ModeDialog : public PanelDialog {
  Q_OBJECT
 public:
  ModeDialog(const ModeTag& record, AppContext* ctx, QWidget* parent = nullptr);

  // The selector as the fields give it, with the id it was opened with.
  ModeTag record() const;

  struct Row {
    QWidget* widget = nullptr;
    QLineEdit* label = nullptr;
    QLineEdit* value = nullptr;
    QToolButton* remove = nullptr;
  };
  const QList<Row>& rows() const { return m_rows; }
  ToggleSwitch* technicianSwitch() const { return m_technician; }
  QPushButton* addModeButton() const { return m_addMode; }

  // Adds a row "Modus {n}" with the value 0.
  void addRow();

 private:
  void appendRow(const QString& label, const QString& value);
  void removeRow(QWidget* row);
  void refreshRemoveButtons();
  DataType writeType() const;
  static QString valueText(const QString& text);

  ModeTag m_base;
  QVBoxLayout* m_rowColumn;
  QList<Row> m_rows;
  QPushButton* m_addMode;
  ToggleSwitch* m_technician;
};

}  // namespace velmora
