#include "ui/screens/saved_vars/saved_var_dialog.h"

#include "core/panels/panel_rules.h"
#include "ui/cards/panel_dialog.h"
#include "ui/frame/app_context.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/toggle_switch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

SavedVarDialog::SavedVarDialog(const SavedVariable& record, AppContext* ctx, QWidget* parent)
    : QDialog(parent),
      m_name(panel_dialog::lineField(QStringLiteral("nameField"), record.name)),
      m_tag(panel_dialog::lineField(QStringLiteral("tagField"), record.tag)),
      m_type(panel_dialog::typeChoice(QStringLiteral("typeChoice"), panels::typeChoices(panels::TypedPanel::savedVariable),
                                      record.type)),
      m_technician(new ToggleSwitch(tr("Technician: Write"))) {
  m_checks = new FieldChecks(this);
  QVBoxLayout* column = DialogFrame::begin(this, tr("Saved Variables"));
  panel_dialog::fieldBox(column, QStringLiteral("Name"))->addWidget(m_name);
  QVBoxLayout* tagBox = panel_dialog::fieldBox(column, tr("Tag Name"));
  theme::setMono(m_tag);
  panel_dialog::fieldBox(column, tr("Type"))->addWidget(m_type);
  m_technician->setObjectName(QStringLiteral("technicianSwitch"));
  m_technician->setChecked(record.technicianWritable);
  column->addWidget(m_technician);
  m_save = DialogFrame::addButtons(this, column, tr("Save"), tr("Cancel"));
  m_checks->guard(m_save);
  tagBox->addWidget(m_checks->addTag(m_tag, ctx->tags, false));
  setFixedWidth(theme::px(360));
}

SavedVariable SavedVarDialog::record() const {
  SavedVariable record;
  record.name = m_name->text();
  record.tag = m_tag->text();
  record.type = panel_dialog::chosenType(m_type);
  record.technicianWritable = m_technician->isChecked();
  return record;
}

}  // namespace velmora
