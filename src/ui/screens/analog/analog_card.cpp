#include "ui/screens/analog/analog_card.h"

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

namespace {

// Shown before the first value came.
const QString kNoValue = QStringLiteral("--");

}  // namespace

AnalogCard::AnalogCard(QWidget* parent)
    : QFrame(parent),
      m_icon(new IconLabel(QStringLiteral("show_chart"), theme::kCyan, 22)),
      m_label(new ElidedLabel),
      m_type(new QLabel),
      m_edit(panel_parts::iconButton(QStringLiteral("editButton"), QStringLiteral("edit"), theme::kTextDim)),
      m_delete(panel_parts::iconButton(QStringLiteral("deleteButton"), QStringLiteral("delete"),
                                       theme::kRedAccent)),
      m_tag(new ElidedLabel),
      m_value(new QLabel(kNoValue)),
      m_unit(new QLabel),
      m_field(panel_parts::valueField(QStringLiteral("valueField"), 110)),
      m_write(new QPushButton),
      m_refusal(panel_parts::note(QStringLiteral("refusal"), QStringLiteral("error"))),
      m_connectFirst(panel_parts::note(QStringLiteral("connectFirst"), QStringLiteral("warning"))) {
  setProperty("card", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(spacing::kCardPadding);
  column->setSpacing(spacing::kLineGap * 2);

  auto* title = new QHBoxLayout;
  title->setSpacing(spacing::kCardGap);
  title->addWidget(m_icon);
  m_label->setObjectName(QStringLiteral("label"));
  theme::setTextSize(m_label, 16);
  theme::setBold(m_label);
  title->addWidget(m_label, 1);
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
  m_value->setObjectName(QStringLiteral("value"));
  theme::setTextSize(m_value, 30);
  theme::setBold(m_value);
  values->addWidget(m_value);
  m_unit->setObjectName(QStringLiteral("unit"));
  theme::setTone(m_unit, QStringLiteral("dim"));
  values->addWidget(m_unit, 0, Qt::AlignBottom);
  values->addStretch();
  values->addWidget(m_field);
  m_write->setObjectName(QStringLiteral("writeButton"));
  m_write->setIcon(Icons::icon(QStringLiteral("send"), theme::kPrimary));
  values->addWidget(m_write);
  column->addLayout(values);
  column->addWidget(m_refusal, 0, Qt::AlignRight);
  column->addWidget(m_connectFirst);

  connect(m_write, &QPushButton::clicked, this, &AnalogCard::writeRequested);
  connect(m_field, &QLineEdit::returnPressed, this, [this] {
    if (m_write->isEnabled()) Q_EMIT writeRequested();
  });
  connect(m_field, &QLineEdit::textEdited, this, [this] { showRefusal({}); });
  connect(m_edit, &QToolButton::clicked, this, &AnalogCard::editRequested);
  connect(m_delete, &QToolButton::clicked, this, &AnalogCard::deleteRequested);
  retranslate();
}

void AnalogCard::setRecord(const AnalogTag& record, int position) {
  m_position = position;
  if (record == m_record) return;
  // Another tag or type makes the last reading meaningless.
  if (record.tag != m_record.tag || record.type != m_record.type) panel_parts::showUnread(m_value, kNoValue);
  m_record = record;
  m_label->setFullText(record.label);
  m_type->setText(record.type.name());
  m_tag->setFullText(record.tag.isEmpty() ? QStringLiteral("—") : record.tag);
  m_unit->setText(record.unit);
  refreshAccess();
}

void AnalogCard::setAccess(bool programmer, bool connected) {
  m_programmer = programmer;
  m_connected = connected;
  refreshAccess();
}

void AnalogCard::refreshAccess() {
  const bool mayWrite = m_programmer || m_record.technicianWritable;
  m_edit->setVisible(m_programmer);
  m_delete->setVisible(m_programmer);
  m_field->setEnabled(mayWrite);
  m_write->setEnabled(m_connected && mayWrite && !m_record.tag.isEmpty());
  panel_parts::setNote(m_connectFirst,
                       m_connected ? QString() : tr("Connect first (set IP & slot under Connection)."));
}

void AnalogCard::showReading(const PlcReading& reading) {
  const bool real = m_record.isReal();
  panel_parts::showReading(m_value, m_record.tag, reading,
                           [real](const PlcValue& value) { return panels::readingText(value, real); });
}

void AnalogCard::showRefusal(const QString& reason) {
  panel_parts::setNote(m_refusal, reason);
}

void AnalogCard::retranslate() {
  m_field->setPlaceholderText(tr("Value"));
  m_write->setText(tr("Write"));
  m_edit->setToolTip(tr("Edit"));
  m_delete->setToolTip(tr("Delete"));
  refreshAccess();
}

}  // namespace velmora
