/*
 * Builds the shared part of a record's edit dialog in steps that run in the order the fields
 * appear. The constructor places the label and the tag and fills the type choice, but does not
 * place it; the subclass does that through addTypeChoice(), adds its own fields and ends with
 * finish(). One FieldChecks object gathers the checks along the way and is then given the Save
 * button to guard.
 */
#include "ui/cards/panel_dialog.h"

#include "core/model/field_rules.h"
#include "core/plc/write_value.h"
#include "ui/frame/app_context.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/toggle_switch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

PanelDialog::PanelDialog(const Fields& fields, AppContext* ctx, QWidget* parent)
    : QDialog(parent),
      m_column(DialogFrame::begin(this, fields.title)),
      m_checks(new FieldChecks(this)),
      m_ctx(ctx),
      m_panel(fields.panel),
      m_label(panel_dialog::lineField(QStringLiteral("labelField"), fields.label)),
      m_tag(panel_dialog::lineField(QStringLiteral("tagField"), fields.tag)),
      m_type(new QComboBox) {
  DialogFrame::fieldBox(m_column, fields.labelCaption)->addWidget(m_label);
  theme::setMono(m_tag);
  DialogFrame::fieldBox(m_column, tr("Tag Name"))->addWidget(m_checks->addTag(m_tag, ctx->tags, false));
  // A type of the record that is not among the choices is offered as well, so saving keeps it.
  m_type->setObjectName(QStringLiteral("typeChoice"));
  // The visible text is for the user, while the type's name goes in as item data; chosenType() and
  // the check in addTypeChoice() read that name, so the wording may change freely.
  for (const auto& [text, type] : panels::typeChoices(fields.panel)) m_type->addItem(text, type.name());
  if (m_type->findData(fields.type.name()) < 0) m_type->addItem(fields.type.name(), fields.type.name());
  // Always finds an entry, because the line above has added the record's type if it was not there.
  m_type->setCurrentIndex(m_type->findData(fields.type.name()));
}

TagType PanelDialog::chosenType() const {
  return TagType::fromName(m_type->currentData().toString());
}

void PanelDialog::addTypeChoice(QBoxLayout* row) {
  // The panel is copied into the lambda, which therefore does not reach back into the dialog when
  // the check runs.
  const auto covers = [panel = m_panel](const QString& choice, DataType onController) {
    return panels::typeCovers(panel, TagType::fromName(choice), onController);
  };
  DialogFrame::fieldBox(row ? row : m_column, tr("Type"))
      ->addWidget(m_checks->addTypeOf(m_type, m_tag, m_ctx->tags, covers));
}

ToggleSwitch* PanelDialog::addTechnicianSwitch(const QString& text, bool checked) {
  auto* technician = new ToggleSwitch(text);
  technician->setObjectName(QStringLiteral("technicianSwitch"));
  technician->setChecked(checked);
  m_column->addWidget(technician);
  return technician;
}

// Creates the Save button, so saveButton() is null until this has run, and guard() can be called
// no earlier than here.
void PanelDialog::finish(int width) {
  m_save = DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  m_checks->guard(m_save);
  setFixedWidth(theme::px(width));
}

namespace panel_dialog {

QLineEdit* lineField(const QString& name, const QString& text) {
  auto* field = new QLineEdit(text);
  field->setObjectName(name);
  return field;
}

// The verdict follows WriteValue's own parsing of the text for the type, and a refusal's reason is
// passed on unchanged as the error.
FieldVerdict valueVerdict(const QString& text, DataType type) {
  const WriteValue::Result result = WriteValue::fromText(text, type);
  return result ? FieldVerdict::fine() : FieldVerdict::error(result.refusal);
}

}  // namespace panel_dialog

}  // namespace velmora
