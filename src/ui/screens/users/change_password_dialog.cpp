/*
 * Builds a form with one checked password field and keeps the account name it was opened for. The
 * name is shown in the title and handed back through name(), so the code that handles acceptance
 * does not depend on a list position that may have shifted meanwhile.
 */
#include "ui/screens/users/change_password_dialog.h"

#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

ChangePasswordDialog::ChangePasswordDialog(const QString& name, QWidget* parent)
    : QDialog(parent), m_name(name), m_password(new QLineEdit), m_save(nullptr) {
  setMinimumWidth(340);
  QVBoxLayout* layout = DialogFrame::begin(this, tr("Change password — %1").arg(name));

  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  m_password->setObjectName(QStringLiteral("passwordField"));
  m_password->setEchoMode(QLineEdit::Password);
  auto* checks = new FieldChecks(this);
  form->addRow(tr("New password"), checks->add(m_password, &FieldRules::required));
  layout->addLayout(form);

  // m_save is null until this call, so guard() has to follow it.
  m_save = DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  checks->guard(m_save);
}

}  // namespace velmora
