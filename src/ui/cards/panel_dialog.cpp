#include "ui/cards/panel_dialog.h"

#include "core/model/field_rules.h"
#include "core/plc/write_value.h"
#include "ui/theme/theme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora::panel_dialog {

QVBoxLayout* fieldBox(QBoxLayout* parent, const QString& caption) {
  auto* label = new QLabel(caption);
  theme::setTextSize(label, 12);
  theme::setTone(label, QStringLiteral("dim"));
  auto* box = new QVBoxLayout;
  box->setSpacing(4);
  box->addWidget(label);
  parent->addLayout(box);
  return box;
}

QLineEdit* lineField(const QString& name, const QString& text) {
  auto* field = new QLineEdit(text);
  field->setObjectName(name);
  return field;
}

QComboBox* typeChoice(const QString& name, const QList<QPair<QString, TagType>>& choices,
                      const TagType& current) {
  auto* choice = new QComboBox;
  choice->setObjectName(name);
  for (const auto& [text, type] : choices) choice->addItem(text, type.name());
  if (choice->findData(current.name()) < 0) choice->addItem(current.name(), current.name());
  choice->setCurrentIndex(choice->findData(current.name()));
  return choice;
}

TagType chosenType(const QComboBox* choice) {
  return TagType::fromName(choice->currentData().toString());
}

FieldVerdict valueVerdict(const QString& text, DataType type) {
  const WriteValue::Result result = WriteValue::fromText(text, type);
  return result ? FieldVerdict::fine() : FieldVerdict::error(result.refusal);
}

}  // namespace velmora::panel_dialog
