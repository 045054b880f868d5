/*
 * Builds the form for a new account: two checked text fields, a choice between two roles and the
 * button row. Nothing is stored here; whoever opens the dialog reads the fields and role() after
 * it is accepted. Both fields are registered with one FieldChecks object, which is then handed the
 * Save button.
 */
#include "ui/screens/users/add_user_dialog.h"

#include "ui/frame/scaffold_shell.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/segmented_choice.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

AddUserDialog::AddUserDialog(QWidget* parent)
    : QDialog(parent),
      m_name(new QLineEdit),
      m_password(new QLineEdit),
      m_role(new SegmentedChoice),
      m_save(nullptr) {
  setFixedWidth(340);
  QVBoxLayout* layout = DialogFrame::begin(this, tr("Add user"));

  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  form->setVerticalSpacing(6);
  m_name->setObjectName(QStringLiteral("nameField"));
  m_password->setObjectName(QStringLiteral("passwordField"));
  m_password->setEchoMode(QLineEdit::Password);
  auto* checks = new FieldChecks(this);
  form->addRow(tr("User name"), checks->add(m_name, &FieldRules::required));
  form->addRow(tr("Password"), checks->add(m_password, &FieldRules::required));
  layout->addLayout(form);

  m_role->setObjectName(QStringLiteral("roleChoice"));
  m_role->addOption(QVariant::fromValue(int(UserRole::programmer)), roleText(true));
  m_role->addOption(QVariant::fromValue(int(UserRole::technician)), roleText(false));
  // Comes after both options are added, so that the preset entry exists. The options carry the
  // enum's integers, which role() compares against.
  m_role->setValue(int(UserRole::technician));
  for (int i = 0; i < m_role->count(); ++i)
    m_role->button(i)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(m_role);

  // m_save is null until this call, so guard() has to follow it.
  m_save = DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  checks->guard(m_save);
}

UserRole AddUserDialog::role() const {
  // Any number other than the programmer's comes out as technician.
  return m_role->value().toInt() == int(UserRole::programmer) ? UserRole::programmer : UserRole::technician;
}

}  // namespace velmora
