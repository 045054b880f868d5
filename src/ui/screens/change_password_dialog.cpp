/*
 * Asks for a new password for one named user. The dialog changes nothing itself: Save and Cancel
 * only accept or reject it, and the name it was opened with stays in m_name beside the password
 * field for whoever applies the change.
 */
#include "ui/screens/change_password_dialog.h"

#include "ui/theme/theme.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

ChangePasswordDialog::ChangePasswordDialog(const QString& name, QWidget* parent)
    : QDialog(parent), m_name(name), m_password(new QLineEdit), m_save(nullptr) {
  setWindowTitle(tr("Change password — %1").arg(name));
  // Only a minimum, unlike a fixed width, so the dialog can grow with the user name in its
  // heading.
  setMinimumWidth(340);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 14);
  layout->setSpacing(12);
  auto* heading = new QLabel(windowTitle());
  theme::setTextSize(heading, 18);
  theme::setBold(heading);
  // A long user name breaks onto further lines instead of being cut.
  heading->setWordWrap(true);
  layout->addWidget(heading);

  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  m_password->setEchoMode(QLineEdit::Password);
  form->addRow(tr("New password"), m_password);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  m_save = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
  m_save->setProperty("kind", "filled");
  // Enter in the password field now acts as Save.
  m_save->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace velmora
