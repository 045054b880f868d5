/*
 * Runs a password reset from input to result without blocking the window. save() starts the
 * asynchronous check, a first continuation writes the audit entry and a second one shows the
 * outcome. The Save button's text and state are set in one place, showWait, from the remaining
 * wait and m_checking. Code that changes m_checking or the error label must therefore do so before
 * it refreshes the countdown.
 */
#include "ui/screens/login/forgot_password_dialog.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "ui/screens/login/wait_countdown.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

ForgotPasswordDialog::ForgotPasswordDialog(AuthService* auth, ActionLogger* log, const QString& name,
                                           QWidget* parent)
    : QDialog(parent),
      m_auth(auth),
      m_log(log),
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
  m_save = DialogFrame::addButtons(this, tr("Save"), tr("Cancel"), DialogFrame::Main::staysOpen);
  connect(m_save, &QPushButton::clicked, this, &ForgotPasswordDialog::save);
  // Created after m_save, because showWait uses that button. The name is trimmed as in save(), so
  // both ask about the same account.
  m_countdown = new WaitCountdown([this] { return m_auth->resetWaitMs(m_name->text().trimmed()); },
                                  [this](int seconds) { showWait(seconds); }, this);
  // The wait belongs to a name, so typing another one has to look it up again.
  connect(m_name, &QLineEdit::textChanged, m_countdown, &WaitCountdown::refresh);
  m_countdown->refresh();
}

QString ForgotPasswordDialog::errorText() const {
  // isHidden() tells whether the label itself was hidden, so this also works while the dialog is
  // not on screen.
  return m_error->isHidden() ? QString() : m_error->text();
}

void ForgotPasswordDialog::showWait(int seconds) {
  // During a wait of 30 s the label shows the error and "Try again in 30 s"; at 0 only the error
  // stays. With no wait and no earlier error the label remains hidden.
  if (seconds > 0 || !m_error->isHidden()) {
    const QString wrong = tr("Wrong recovery code.");
    m_error->setText(seconds > 0 ? wrong + QLatin1Char('\n') + tr("Try again in %1 s").arg(seconds) : wrong);
    m_error->show();
  }
  m_save->setText(m_checking ? tr("Checking…") : tr("Save"));
  m_save->setEnabled(seconds == 0 && !m_checking);
}

void ForgotPasswordDialog::save() {
  // save() is public and can be called without the button, so the button's state is checked here
  // too.
  if (m_checking || !m_save->isEnabled()) return;
  const QString name = m_name->text().trimmed();
  // Local copies let the first continuation work without touching the dialog, which may be gone by
  // then.
  AuthService* auth = m_auth;
  ActionLogger* log = m_log;
  const QString detail = auth->auditName(name);
  // Set before the refresh, so that Save is disabled and reads "Checking…".
  m_checking = true;
  m_countdown->refresh();
  // Recorded even when the dialog was closed meanwhile; the code itself never is.
  auth->resetPasswordWithRecovery(name, m_code->text().trimmed(), m_password->text())
      .then(log,
            [auth, log, name, detail](const std::optional<QString>& code) {
              // A value is the new recovery code and means success. A failure is logged without an
              // account, with the detail prepared before the check.
              if (code)
                log->log(auth->account(name), audit::kPasswordReset);
              else
                log->log(std::nullopt, audit::kPasswordResetFailed, detail);
              // Passes the result on to the second continuation. That one is bound to the dialog
              // and is dropped if the dialog no longer exists.
              return code;
            })
      .then(this, [this](const std::optional<QString>& code) { finish(code); });
}

// The flag is cleared first, or the refresh would leave Save disabled. On failure the error is
// shown before the refresh so that showWait can add a wait to it; on success it is hidden before,
// so that showWait does not bring it back.
void ForgotPasswordDialog::finish(const std::optional<QString>& code) {
  m_checking = false;
  if (!code) {
    m_error->setText(tr("Wrong recovery code."));
    m_error->show();
    m_countdown->refresh();
    return;
  }
  m_newCode = *code;
  m_error->hide();
  m_resultCode->setText(tr("Recovery code: %1").arg(*code));
  m_result->show();
  m_countdown->refresh();
}

}  // namespace velmora
