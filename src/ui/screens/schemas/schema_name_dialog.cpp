#include "ui/screens/schemas/schema_name_dialog.h"

#include "core/schemas/plant_templates.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

SchemaNameDialog::SchemaNameDialog(const QString& title, const QString& name, const QString& type,
                                   QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(name)), m_type(new QComboBox), m_storedType(type) {
  QVBoxLayout* column = DialogFrame::begin(this, title);
  column->addWidget(new QLabel(tr("Schema name")));
  m_name->setObjectName(QStringLiteral("nameField"));
  m_name->setMinimumWidth(theme::px(360));
  column->addWidget(m_name);
  column->addWidget(new QLabel(tr("Plant type")));
  m_type->setObjectName(QStringLiteral("typeBox"));
  for (const QString& key : PlantTemplates::typeKeys())
    m_type->addItem(PlantTemplates::typeLabel(key), key);
  m_type->setCurrentIndex(PlantTemplates::typeRow(type));
  // Only a choice of the user's replaces the stored type, even the row already shown.
  connect(m_type, &QComboBox::activated, this, [this] { m_picked = true; });
  column->addWidget(m_type);
  DialogFrame::addButtons(this, column, tr("Save"), tr("Cancel"));
}

QString SchemaNameDialog::name() const {
  return m_name->text().trimmed();
}

QString SchemaNameDialog::type() const {
  return m_picked ? m_type->currentData().toString() : m_storedType;
}

void SchemaNameDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_name->setFocus();
}

}  // namespace velmora
