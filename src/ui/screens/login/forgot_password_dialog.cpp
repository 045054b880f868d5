#include "ui/screens/login/forgot_password_dialog.h"

#include "core/auth/auth_service.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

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
  setFixedWidth(360);
  QVBoxLayout* layout = DialogFrame::begin(this, tr("Reset with recovery code"));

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
  m_resultCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
  resultLayout->addWidget(m_resultCode);
  m_result->hide();
  layout->addWidget(m_result);

  // The dialog stays open after saving, to show the new code or keep what was typed.
  QPushButton* save =
      DialogFrame::addButtons(this, layout, tr("Save"), tr("Cancel"), DialogFrame::Main::staysOpen);
  connect(save, &QPushButton::clicked, this, &ForgotPasswordDialog::save);
}

QString ForgotPasswordDialog::errorText() const {
  return m_error->isHidden() ? QString() : m_error->text();
}

void ForgotPasswordDialog::save() {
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
