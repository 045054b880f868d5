#include "ui/screens/schemas/schema_name_dialog.h"

#include "core/schemas/plant_templates.h"

#include <QComboBox>

namespace velmora {

SchemaNameDialog::SchemaNameDialog(const QString& title, const QString& name, const QString& type,
                                   QWidget* parent)
    : NameDialog(title, tr("Schema name"), name, parent), m_type(new QComboBox), m_storedType(type) {
  m_type->setObjectName(QStringLiteral("typeBox"));
  for (const QString& key : PlantTemplates::typeKeys()) m_type->addItem(PlantTemplates::typeLabel(key), key);
  m_type->setCurrentIndex(PlantTemplates::typeRow(type));
  // Only a choice of the user's replaces the stored type, even the row already shown.
  connect(m_type, &QComboBox::activated, this, [this] { m_picked = true; });
  addField(tr("Plant type"), m_type);
}

QString SchemaNameDialog::type() const {
  return m_picked ? m_type->currentData().toString() : m_storedType;
}

}  // namespace velmora
