#pragma once

#include "core/model/data_type.h"
#include "core/panels/panel_rules.h"
#include "core/store/project_list.h"

#include <QDialog>

#include <QString>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {

struct AppContext;
struct FieldVerdict;
class FieldChecks;
class ToggleSwitch;

// The edit dialog of a panel's record (an analog signal, a saved variable, a mode selector, an
// HVAC component), top to bottom as the Tab key goes: the label and the tag (completed from the
// controller's tag list), the type choice that takes the controller's type of the tag, the
// record's own fields, Cancel and Save.
class PanelDialog : public QDialog {
  Q_OBJECT
 public:
  QLineEdit* labelField() const { return m_label; }
  QLineEdit* tagField() const { return m_tag; }
  QComboBox* typeChoice() const { return m_type; }
  QPushButton* saveButton() const { return m_save; }

 protected:
  struct Fields {
    QString title;
    QString labelCaption;
    QString label;
    QString tag;
    TagType type;
    panels::TypedPanel panel;
  };
  // Lays out the label and the tag field; the subclass adds the rest in the order it shows them.
  PanelDialog(const Fields& fields, AppContext* ctx, QWidget* parent);

  QVBoxLayout* column() const { return m_column; }
  FieldChecks* checks() const { return m_checks; }
  TagType chosenType() const;
  // The type choice under its caption, in `row` (beside another field) or else in the column.
  void addTypeChoice(QBoxLayout* row = nullptr);
  ToggleSwitch* addTechnicianSwitch(const QString& text, bool checked);
  // Adds the buttons and fixes the width; the last call of the subclass's constructor.
  void finish(int width);

 private:
  QVBoxLayout* m_column;
  FieldChecks* m_checks;
  AppContext* m_ctx;
  panels::TypedPanel m_panel;
  QLineEdit* m_label;
  QLineEdit* m_tag;
  QComboBox* m_type;
  QPushButton* m_save = nullptr;
};

// The pieces the panels' edit dialogs share.
namespace panel_dialog {

QLineEdit* lineField(const QString& name, const QString& text);

// The check of a value field: refused (blocking) when the text is no value of the type.
FieldVerdict valueVerdict(const QString& text, DataType type);

// Opens the dialog of a record of `list` and stores what it saves: added when it is new, else put
// in place of the record with its id (the list may have changed while the dialog was open).
template <typename Dialog, typename Record>
Dialog* open(Dialog* dialog, ProjectList<Record>& list, bool adding) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &list, adding] {
    if (adding)
      list.add(dialog->record());
    else
      list.update(dialog->record());
  });
  dialog->open();
  return dialog;
}

}  // namespace panel_dialog

}  // namespace velmora
