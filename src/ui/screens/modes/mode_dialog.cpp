/*
 * Edits a copy of a mode selector in a form with one row of fields per mode. The constructor fills
 * the rows from the record, addRow() and removeRow() change m_rows, and record() builds a selector
 * from what the fields hold when it is called. Each value is checked against the type chosen in
 * the same dialog, so a verdict depends on the type as well as on the text.
 */
#include "ui/screens/modes/mode_dialog.h"

#include "core/panels/panel_rules.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/toggle_switch.h"

#include "ui/widgets/dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

ModeDialog::ModeDialog(const ModeTag& record, AppContext* ctx, QWidget* parent)
    : PanelDialog({tr("Hand / Auto Mode"), tr("Label"), record.label, record.tag, record.dataType,
                   panels::TypedPanel::mode},
                  ctx, parent),
      m_base(record),
      m_rowColumn(new QVBoxLayout),
      m_addMode(new QPushButton(tr("Add mode"))) {
  // Added before the rows, whose value checks ask for the chosen type.
  addTypeChoice();
  auto* modes = new QLabel(tr("Modes"));
  theme::setBold(modes);
  column()->addWidget(modes);
  m_rowColumn->setSpacing(6);
  column()->addLayout(m_rowColumn);
  for (const ModeOption& mode : record.modes) appendRow(mode.label, panels::plainNumber(mode.value));
  m_addMode->setObjectName(QStringLiteral("addModeButton"));
  m_addMode->setIcon(Icons::icon(QStringLiteral("add"), theme::kPrimary));
  column()->addWidget(m_addMode, 0, Qt::AlignLeft);
  m_technician = addTechnicianSwitch(tr("Technician: Write"), record.technicianWritable);
  finish(400);
  refreshRemoveButtons();
  connect(m_addMode, &QPushButton::clicked, this, &ModeDialog::addRow);
}

// An empty value field stands for 0.
QString ModeDialog::valueText(const QString& text) {
  // Only blank text is replaced; anything else is passed on as typed. The check and record() both
  // go through here, so they judge and store the same text.
  return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

// Uses the same mapping as ModeScreen::choose(), so a value is checked here for the type it is
// later written as.
DataType ModeDialog::writeType() const {
  return panels::writeType(chosenType());
}

void ModeDialog::addRow() {
  // The number comes from the present count: with two rows the new one is called "Modus 3".
  appendRow(QStringLiteral("Modus %1").arg(m_rows.size() + 1), QStringLiteral("0"));
  refreshRemoveButtons();
}

// Does not update the remove buttons, so callers run refreshRemoveButtons() once their rows are
// in.
void ModeDialog::appendRow(const QString& label, const QString& value) {
  Row row;
  row.widget = new QWidget;
  auto* line = new QHBoxLayout(row.widget);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  auto* labelBox = DialogFrame::fieldBox(line, tr("Label"));
  row.label = panel_dialog::lineField(QStringLiteral("modeLabel"), label);
  labelBox->addWidget(row.label);
  auto* valueBox = DialogFrame::fieldBox(line, tr("Value"));
  row.value = panel_dialog::lineField(QStringLiteral("modeValue"), value);
  // The check asks for the type each time it runs, not once when the row is made, so it follows a
  // later change of type.
  valueBox->addWidget(checks()->add(row.value, [this](const QString& text) {
    return panel_dialog::valueVerdict(valueText(text), writeType());
  }));
  row.remove = new QToolButton;
  row.remove->setObjectName(QStringLiteral("removeMode"));
  row.remove->setIcon(Icons::icon(QStringLiteral("remove_circle_outline"), theme::kRedAccent));
  row.remove->setToolTip(tr("Remove"));
  row.remove->setAutoRaise(true);
  // Under a blank caption, so it stays beside the fields when a reason opens under the value.
  DialogFrame::fieldBox(line, QStringLiteral(" "))->addWidget(row.remove);
  for (int i = 0; i < line->count(); ++i) line->itemAt(i)->setAlignment(Qt::AlignTop);
  // The handler keeps the widget and not the row's index, because indexes shift when an earlier
  // row is removed.
  QWidget* widget = row.widget;
  connect(row.remove, &QToolButton::clicked, this, [this, widget] { removeRow(widget); });
  m_rowColumn->addWidget(row.widget);
  // Shown at once, not with the next event: the checks skip a field that is not shown.
  row.widget->show();
  m_rows.append(row);
  checks()->recheck();
}

void ModeDialog::removeRow(QWidget* widget) {
  // Keeps at least one row, even if this is reached other than through the disabled button.
  if (m_rows.size() <= 1) return;
  for (qsizetype i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].widget != widget) continue;
    // Once out of m_rows the row no longer counts in record(), although its widget lives on. The
    // loop ends right after, so the changed list is not walked further.
    m_rows.removeAt(i);
    // Hidden, not deleted: the checks keep its field, and a hidden field is not checked.
    widget->hide();
    break;
  }
  // Run after the row is hidden, so that a refused value in it no longer counts.
  checks()->recheck();
  refreshRemoveButtons();
}

void ModeDialog::refreshRemoveButtons() {
  for (const Row& row : std::as_const(m_rows)) row.remove->setEnabled(m_rows.size() > 1);
}

ModeTag ModeDialog::record() const {
  // Starts from the record the dialog was opened with, so what has no field here, such as the id,
  // is carried over.
  ModeTag record = m_base;
  record.label = labelField()->text();
  record.tag = tagField()->text();
  record.dataType = chosenType();
  record.technicianWritable = m_technician->isChecked();
  record.modes.clear();
  const DataType type = writeType();
  for (int i = 0; i < m_rows.size(); ++i) {
    const WriteValue::Result value = WriteValue::fromText(valueText(m_rows[i].value->text()), type);
    // Save stays disabled while a value is refused; such a row is never stored.
    if (value) record.modes.append({panels::modeLabel(m_rows[i].label->text(), i + 1), *value.value});
  }
  // If no row gives a usable value, the default modes step in, so the list is not left empty for
  // that reason.
  if (record.modes.isEmpty()) record.modes = ModeTag::defaultModes();
  return record;
}

}  // namespace velmora
