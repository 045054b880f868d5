/*
 * Asks for a name in a framed dialog and gives it back trimmed, though possibly empty. The fields
 * stand in a layout of their own, put in before the buttons, so a subclass can still call
 * addField() after this constructor and land above them.
 */
#include "ui/widgets/name_dialog.h"

#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

NameDialog::NameDialog(const QString& title, const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(text)), m_fields(new QVBoxLayout) {
  QVBoxLayout* column = DialogFrame::begin(this, title);
  m_fields->setContentsMargins(0, 0, 0, 0);
  m_fields->setSpacing(column->spacing());
  if (!caption.isEmpty()) m_fields->addWidget(new QLabel(caption));
  m_field->setObjectName(QStringLiteral("nameField"));
  m_field->setMinimumWidth(theme::px(360));
  m_fields->addWidget(m_field);
  column->addLayout(m_fields);
  DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
}

QString NameDialog::name() const {
  return m_field->text().trimmed();
}

void NameDialog::addField(const QString& caption, QWidget* field) {
  m_fields->addWidget(new QLabel(caption));
  m_fields->addWidget(field);
}

// Focus is set at every showing, so a dialog opened again starts in the name field too.
void NameDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_field->setFocus();
}

}  // namespace velmora
