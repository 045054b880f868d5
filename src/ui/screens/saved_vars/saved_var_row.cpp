#include "ui/screens/saved_vars/saved_var_row.h"

#include "core/panels/panel_rules.h"
#include "ui/screens/panels/panel_parts.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/spacing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

SavedVarRow::SavedVarRow(QWidget* parent)
    : QFrame(parent),
      m_name(new ElidedLabel),
      m_type(new QLabel),
      m_edit(panel_parts::iconButton(QStringLiteral("editButton"), QStringLiteral("edit"), theme::kTextDim)),
      m_delete(panel_parts::iconButton(QStringLiteral("deleteButton"), QStringLiteral("delete"),
                                       theme::kRedAccent)),
      m_tag(new ElidedLabel),
      m_read(new QPushButton),
      m_value(new QLabel),
      m_field(panel_parts::valueField(QStringLiteral("valueField"), 110)),
      m_write(new QPushButton),
      m_refusal(panel_parts::note(QStringLiteral("refusal"), QStringLiteral("error"))) {
  setProperty("card", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(spacing::kCardPadding);
  column->setSpacing(spacing::kLineGap * 2);

  auto* title = new QHBoxLayout;
  title->setSpacing(spacing::kCardGap);
  m_name->setObjectName(QStringLiteral("name"));
  theme::setBold(m_name);
  title->addWidget(m_name, 1);
  m_type->setObjectName(QStringLiteral("type"));
  theme::setTone(m_type, QStringLiteral("dim"));
  title->addWidget(m_type);
  title->addWidget(m_edit);
  title->addWidget(m_delete);
  column->addLayout(title);

  m_tag->setObjectName(QStringLiteral("tag"));
  theme::setTextSize(m_tag, 12);
  theme::setTone(m_tag, QStringLiteral("dim"));
  theme::setMono(m_tag);
  column->addWidget(m_tag);

  auto* values = new QHBoxLayout;
  values->setSpacing(spacing::kCardGap);
  m_read->setObjectName(QStringLiteral("readButton"));
  m_read->setIcon(Icons::icon(QStringLiteral("download"), theme::kPrimary));
  values->addWidget(m_read);
  m_value->setObjectName(QStringLiteral("value"));
  theme::setBold(m_value);
  values->addWidget(m_value);
  values->addStretch();
  values->addWidget(m_field);
  m_write->setObjectName(QStringLiteral("writeButton"));
  m_write->setIcon(Icons::icon(QStringLiteral("send"), theme::kPrimary));
  values->addWidget(m_write);
  column->addLayout(values);
  column->addWidget(m_refusal, 0, Qt::AlignRight);

  connect(m_read, &QPushButton::clicked, this, &SavedVarRow::readRequested);
  connect(m_write, &QPushButton::clicked, this, &SavedVarRow::writeRequested);
  connect(m_field, &QLineEdit::returnPressed, this, [this] {
    if (m_write->isEnabled()) Q_EMIT writeRequested();
  });
  connect(m_field, &QLineEdit::textEdited, this, [this] { showRefusal({}); });
  connect(m_edit, &QToolButton::clicked, this, &SavedVarRow::editRequested);
  connect(m_delete, &QToolButton::clicked, this, &SavedVarRow::deleteRequested);
  retranslate();
}

void SavedVarRow::setRecord(const SavedVariable& record, int position) {
  m_position = position;
  m_record = record;
  m_name->setFullText(record.name);
  m_type->setText(record.type.name());
  m_tag->setFullText(record.tag.isEmpty() ? QStringLiteral("—") : record.tag);
  refreshAccess();
}

void SavedVarRow::setAccess(bool programmer, bool connected) {
  m_programmer = programmer;
  m_connected = connected;
  refreshAccess();
}

void SavedVarRow::refreshAccess() {
  const bool mayWrite = m_programmer || m_record.technicianWritable;
  m_edit->setVisible(m_programmer);
  m_delete->setVisible(m_programmer);
  m_read->setEnabled(m_connected && !m_record.tag.isEmpty());
  m_field->setEnabled(mayWrite);
  m_write->setEnabled(m_connected && mayWrite && !m_record.tag.isEmpty());
}

void SavedVarRow::showReading(const PlcReading& reading) {
  const bool real = m_record.type == DataType::real;
  panel_parts::showReading(m_value, m_record.tag, reading, [real](const PlcValue& value) {
    return QStringLiteral("= %1").arg(panels::readingText(value, real));
  });
}

void SavedVarRow::showRefusal(const QString& reason) {
  panel_parts::setNote(m_refusal, reason);
}

void SavedVarRow::retranslate() {
  m_read->setText(tr("Read"));
  m_field->setPlaceholderText(tr("Value"));
  m_write->setText(tr("Write"));
  m_edit->setToolTip(tr("Edit"));
  m_delete->setToolTip(tr("Delete"));
}

}  // namespace velmora
