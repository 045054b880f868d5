/*
 * Sets a new password with a recovery code and then shows the code that replaces it. save() passes
 * the fields to AuthService, which returns either nothing, shown as an error line, or the next
 * code, shown in a panel. The dialog stays open after success so that the user can note the new
 * code.
 */
#include "ui/screens/forgot_password_dialog.h"

#include "core/auth/auth_service.h"
#include "ui/theme/theme.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

ForgotPasswordDialog::ForgotPasswordDialog(AuthService* auth, const QString& name, QWidget* parent)
    : QDialog(parent),
      m_auth(auth),
      m_name(new QLineEdit(name)),
      m_code(new QLineEdit),
      m_password(new QLineEdit),
      m_error(new QLabel),
      m_result(new QFrame),
      m_resultCode(new QLabel) {
  setWindowTitle(tr("Reset with recovery code"));
  setFixedWidth(360);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(windowTitle());
  theme::setTextSize(heading, 18);
  theme::setBold(heading);
  heading->setWordWrap(true);
  layout->addWidget(heading);

  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  m_password->setEchoMode(QLineEdit::Password);
  form->addRow(tr("User name"), m_name);
  form->addRow(tr("Recovery code"), m_code);
  form->addRow(tr("New password"), m_password);
  layout->addLayout(form);

  theme::setTone(m_error, QStringLiteral("error"));
  m_error->setWordWrap(true);
  m_error->hide();
  layout->addWidget(m_error);

  m_result->setProperty("panel", "dark");
  auto* resultLayout = new QVBoxLayout(m_result);
  auto* done = new QLabel(tr("Password has been reset."));
  theme::setTone(done, QStringLiteral("success"));
  resultLayout->addWidget(done);
  theme::setMono(m_resultCode);
  theme::setTextSize(m_resultCode, 18);
  // Lets the user mark the new code with the mouse and copy it.
  m_resultCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
  resultLayout->addWidget(m_resultCode);
  m_result->hide();
  layout->addWidget(m_result);

  auto* buttons = new QDialogButtonBox;
  QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  // ActionRole keeps the button box from treating Save as an accept, so a click runs save() and
  // the dialog stays open.
  QPushButton* save = buttons->addButton(tr("Save"), QDialogButtonBox::ActionRole);
  save->setProperty("kind", "filled");
  save->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &ForgotPasswordDialog::save);
  layout->addWidget(buttons);
}

QString ForgotPasswordDialog::errorText() const {
  // isHidden() reflects the explicit hide() and show() calls, so the answer is right even while
  // the dialog itself is not on screen; isVisible() would be false then.
  return m_error->isHidden() ? QString() : m_error->text();
}

void ForgotPasswordDialog::save() {
  // Name and code lose stray blanks at the ends, as from pasting. The password goes in exactly as
  // typed, since a blank may be part of it.
  const auto code = m_auth->resetPasswordWithRecovery(m_name->text().trimmed(), m_code->text().trimmed(),
                                                      m_password->text());
  if (!code) {
    m_error->setText(tr("Wrong recovery code."));
    m_error->show();
    return;
  }
  m_newCode = *code;
  m_error->hide();
  m_resultCode->setText(tr("Recovery code: %1").arg(*code));
  m_result->show();
}

}  // namespace velmora
