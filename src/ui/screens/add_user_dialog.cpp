/*
 * Lays out a fixed-width form that asks for a user name, a password and one of two roles. Save and
 * Cancel only end the dialog with accept or reject; the widgets keep what was entered, so the
 * caller reads it afterwards and role() turns the selected option back into a UserRole.
 */
#include "ui/screens/add_user_dialog.h"

#include "ui/frame/scaffold_shell.h"
#include "ui/frame/segmented_choice.h"
#include "ui/theme/theme.h"

#include <QDialogButtonBox>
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
  setWindowTitle(tr("Add user"));
  setFixedWidth(340);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 14);
  layout->setSpacing(12);
  auto* heading = new QLabel(windowTitle());
  theme::setTextSize(heading, 18);
  theme::setBold(heading);
  layout->addWidget(heading);

  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  form->setVerticalSpacing(6);
  m_password->setEchoMode(QLineEdit::Password);
  form->addRow(tr("User name"), m_name);
  form->addRow(tr("Password"), m_password);
  layout->addLayout(form);

  m_role->setObjectName(QStringLiteral("roleChoice"));
  // The options carry the enum as a plain int, the same form that setValue() below and the
  // comparison in role() use; all three have to stay alike.
  m_role->addOption(QVariant::fromValue(int(UserRole::programmer)), roleText(true));
  m_role->addOption(QVariant::fromValue(int(UserRole::technician)), roleText(false));
  // An untouched choice therefore yields a technician, the role with fewer rights.
  m_role->setValue(int(UserRole::technician));
  for (int i = 0; i < m_role->count(); ++i)
    m_role->button(i)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(m_role);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  m_save = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
  m_save->setProperty("kind", "filled");
  // Enter in either text field now acts as Save.
  m_save->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

UserRole AddUserDialog::role() const {
  // Any value other than the programmer's number reads as technician.
  return m_role->value().toInt() == int(UserRole::programmer) ? UserRole::programmer : UserRole::technician;
}

}  // namespace velmora
