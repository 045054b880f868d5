#include "ui/screens/analog/analog_dialog.h"

#include "core/panels/panel_rules.h"
#include "ui/cards/panel_dialog.h"
#include "ui/frame/app_context.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/toggle_switch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

AnalogDialog::AnalogDialog(const AnalogTag& record, AppContext* ctx, QWidget* parent)
    : QDialog(parent),
      m_base(record),
      m_label(panel_dialog::lineField(QStringLiteral("labelField"), record.label)),
      m_tag(panel_dialog::lineField(QStringLiteral("tagField"), record.tag)),
      m_type(panel_dialog::typeChoice(QStringLiteral("typeChoice"), panels::typeChoices(panels::TypedPanel::analog),
                                      record.type)),
      m_unit(panel_dialog::lineField(QStringLiteral("unitField"), record.unit)),
      m_technician(new ToggleSwitch(tr("Technician"))) {
  m_checks = new FieldChecks(this);
  QVBoxLayout* column = DialogFrame::begin(this, tr("Analog Signals"));
  panel_dialog::fieldBox(column, tr("Label"))->addWidget(m_label);
  QVBoxLayout* tagBox = panel_dialog::fieldBox(column, tr("Tag Name"));
  theme::setMono(m_tag);
  auto* typeRow = new QHBoxLayout;
  typeRow->setSpacing(10);
  panel_dialog::fieldBox(typeRow, tr("Type"))->addWidget(m_type);
  panel_dialog::fieldBox(typeRow, tr("Unit"))->addWidget(m_unit);
  column->addLayout(typeRow);
  m_technician->setObjectName(QStringLiteral("technicianSwitch"));
  m_technician->setChecked(record.technicianWritable);
  column->addWidget(m_technician);
  m_save = DialogFrame::addButtons(this, column, tr("Save"), tr("Cancel"));
  m_checks->guard(m_save);
  tagBox->addWidget(m_checks->addTag(m_tag, ctx->tags, false));
  setFixedWidth(theme::px(360));
}

AnalogTag AnalogDialog::record() const {
  AnalogTag record = m_base;
  record.label = m_label->text();
  record.tag = m_tag->text();
  record.type = panel_dialog::chosenType(m_type);
  record.unit = m_unit->text();
  record.technicianWritable = m_technician->isChecked();
  return record;
}

}  // namespace velmora
