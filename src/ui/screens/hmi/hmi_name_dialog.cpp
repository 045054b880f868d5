/*
 * Shows one text field over Save and Cancel and hands its text back trimmed. A name of spaces only
 * comes back empty, and the caller has to deal with that.
 */
#include "ui/screens/hmi/hmi_name_dialog.h"

#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

HmiNameDialog::HmiNameDialog(const QString& title, const QString& fieldLabel, const QString& text,
                             QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(text)) {
  QVBoxLayout* column = DialogFrame::begin(this, title);
  if (!fieldLabel.isEmpty()) column->addWidget(new QLabel(fieldLabel));
  m_field->setObjectName(QStringLiteral("nameField"));
  m_field->setMinimumWidth(theme::px(360));
  column->addWidget(m_field);
  DialogFrame::addButtons(this, column, tr("Save"), tr("Cancel"));
}

QString HmiNameDialog::name() const {
  return m_field->text().trimmed();
}

// Runs on each show, so the user can type at once without clicking the field.
void HmiNameDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_field->setFocus();
}

}  // namespace velmora
