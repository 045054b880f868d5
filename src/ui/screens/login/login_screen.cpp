/*
 * Builds the sign-in form and takes one attempt at a time through it. signIn() passes the name and
 * password to the auth service and returns at once; the result comes back through a future, goes
 * to the audit log and then reaches finishSignIn(). The error text and the button's text and state
 * follow from the wait and from m_checking, so code that changes either calls
 * m_countdown->refresh(), which ends in showWait(). Generated passwords are offered from the show
 * event through a dialog.
 */
#include "ui/screens/login/login_screen.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/store/settings_service.h"
#include "ui/screens/login/forgot_password_dialog.h"
#include "ui/screens/login/initial_passwords_dialog.h"
#include "ui/screens/login/wait_countdown.h"
#include "ui/theme/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

// The countdown gets callbacks instead of values, so each refresh asks for the wait of the name in
// the field at that moment. Neither callback runs before the first refresh, which retranslate()
// makes once the form is built.
LoginScreen::LoginScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_logo(new QLabel),
      m_nameLabel(new QLabel),
      m_name(new QLineEdit(QStringLiteral("admin"))),
      m_passwordLabel(new QLabel),
      m_password(new QLineEdit),
      m_error(new QLabel),
      m_signIn(new QPushButton),
      m_countdown(
          new WaitCountdown([this] { return waitMs(); }, [this](int seconds) { showWait(seconds); }, this)),
      m_forgot(new QPushButton),
      m_notice(new QLabel),
      m_version(new QLabel(QStringLiteral("Version ") + QStringLiteral(VELMORA_VERSION))) {
  auto* column = new QWidget;
  column->setMaximumWidth(380);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);

  m_logo->setAlignment(Qt::AlignCenter);
  m_logo->setPixmap(
      QPixmap(QStringLiteral(":/assets/logo_eip.png")).scaledToWidth(120, Qt::SmoothTransformation));
  layout->addWidget(m_logo);
  layout->addSpacing(8);

  m_name->setObjectName(QStringLiteral("loginName"));
  m_password->setObjectName(QStringLiteral("loginPassword"));
  m_password->setEchoMode(QLineEdit::Password);
  connect(m_password, &QLineEdit::returnPressed, this, &LoginScreen::signIn);
  // Enter in the name field moves on to the password instead of submitting. The empty qOverload
  // picks the setFocus() without arguments, as QWidget has a second one that takes a reason.
  connect(m_name, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
  for (QLabel* label : {m_nameLabel, m_passwordLabel}) {
    theme::setTextSize(label, 12);
    theme::setTone(label, QStringLiteral("dim"));
  }
  m_nameLabel->setBuddy(m_name);
  m_passwordLabel->setBuddy(m_password);
  layout->addWidget(m_nameLabel);
  layout->addWidget(m_name);
  layout->addWidget(m_passwordLabel);
  layout->addWidget(m_password);

  m_error->setObjectName(QStringLiteral("loginError"));
  theme::setTone(m_error, QStringLiteral("error"));
  m_error->setAlignment(Qt::AlignCenter);
  m_error->setWordWrap(true);
  m_error->hide();
  layout->addWidget(m_error);
  // The wait belongs to a name, so each edit asks again: changing from a blocked name to a free
  // one enables the button without waiting for a tick.
  connect(m_name, &QLineEdit::textChanged, m_countdown, &WaitCountdown::refresh);

  m_signIn->setProperty("kind", "filled");
  connect(m_signIn, &QPushButton::clicked, this, &LoginScreen::signIn);
  layout->addWidget(m_signIn);
  m_forgot->setProperty("kind", "text");
  connect(m_forgot, &QPushButton::clicked, this, &LoginScreen::openForgotPassword);
  layout->addWidget(m_forgot, 0, Qt::AlignHCenter);

  m_notice->setObjectName(QStringLiteral("unreadableNotice"));
  m_notice->setWordWrap(true);
  m_notice->setAlignment(Qt::AlignCenter);
  theme::setTone(m_notice, QStringLiteral("warning"));
  theme::setTextSize(m_notice, 12);
  m_notice->setHidden(true);
  layout->addWidget(m_notice);

  m_version->setAlignment(Qt::AlignCenter);
  theme::setTextSize(m_version, 11);
  theme::setTone(m_version, QStringLiteral("faint"));
  layout->addWidget(m_version);

  auto* centre = new QHBoxLayout;
  centre->addStretch();
  centre->addWidget(column, 1);
  centre->addStretch();
  bodyLayout()->addStretch();
  bodyLayout()->addLayout(centre);
  bodyLayout()->addStretch();
  retranslate();
  // The lists and the audit log are read in the background: name the unreadable ones once they are in.
  connect(ctx->settings, &SettingsService::loaded, this, &LoginScreen::retranslate);
  connect(ctx->actionLog, &ActionLogger::loaded, this, &LoginScreen::retranslate);
}

// Also runs when the settings or the audit log finish loading, so the notice is put together
// afresh from all three sources. The button and error texts depend on state as well as language
// and are therefore left to the countdown's refresh.
void LoginScreen::retranslate() {
  setTitle(tr("Login"));
  m_nameLabel->setText(tr("User name"));
  m_passwordLabel->setText(tr("Password"));
  m_forgot->setText(tr("Forgot password?"));
  m_countdown->refresh();
  QStringList unreadable = context()->auth->unreadableKeys();
  unreadable += context()->settings->unreadableKeys();
  unreadable += context()->actionLog->unreadableKeys();
  m_notice->setText(tr("Some stored data could not be read and was left untouched: %1")
                        .arg(unreadable.join(QStringLiteral(", "))));
  m_notice->setHidden(unreadable.isEmpty());
}

// Asks for the label's own hidden flag, not isVisible(), which would be false whenever the screen
// itself is not on show.
bool LoginScreen::failureShown() const {
  return !m_error->isHidden();
}

QString LoginScreen::failureText() const {
  return failureShown() ? m_error->text() : QString();
}

// Trims the name just as signIn() does, so the wait is looked up under the same name that is
// submitted.
qint64 LoginScreen::waitMs() const {
  return context()->auth->signInWaitMs(m_name->text().trimmed());
}

// A running wait shows the error even without an attempt on this screen, for example when a
// blocked name is typed. At 0 the label is not hidden, so a failure stays readable and only loses
// its second line.
void LoginScreen::showWait(int seconds) {
  m_error->setText(seconds > 0 ? tr("Login failed") + QLatin1Char('\n') + tr("Try again in %1 s").arg(seconds)
                               : tr("Login failed"));
  if (seconds > 0) m_error->show();
  m_signIn->setText(m_checking ? tr("Signing in…") : tr("Sign In"));
  m_signIn->setEnabled(seconds == 0 && !m_checking);
}

void LoginScreen::signIn() {
  // The Enter key in the password field comes here directly, past a disabled button, so both
  // conditions are tested again.
  if (m_checking || waitMs() > 0) return;
  const QString name = m_name->text().trimmed();
  AuthService* auth = context()->auth;
  ActionLogger* log = context()->actionLog;
  // A name nobody has is not written down: it may be a password typed into the wrong field.
  const QString detail = auth->auditName(name);
  // Must be set before the refresh, because showWait() reads it to choose the button's text and to
  // disable it.
  m_checking = true;
  m_countdown->refresh();
  // The entry is made even when this screen is gone by then (a success replaces it).
  auth->login(name, m_password->text())
      .then(log,
            [auth, log, detail](bool signedIn) {
              // A failed attempt has no user, so its entry carries only the detail taken before
              // the check began.
              if (signedIn)
                log->log(auth->currentUser(), audit::kLogin);
              else
                log->log(std::nullopt, audit::kLoginFailed, detail);
              // Passes the result on to the second continuation. That one is bound to this screen
              // and does not run once the screen is destroyed, while this one is bound to the
              // logger.
              return signedIn;
            })
      .then(this, [this](bool signedIn) { finishSignIn(signedIn); });
}

void LoginScreen::finishSignIn(bool signedIn) {
  // Cleared before the refresh below, which restores the button's text and enables it unless the
  // name now has to wait.
  m_checking = false;
  if (!signedIn) {
    // The root view follows the service and replaces this screen on success.
    m_password->clear();
    m_password->setFocus();
    m_error->show();
  }
  m_countdown->refresh();
}

void LoginScreen::openForgotPassword() {
  auto* dialog = new ForgotPasswordDialog(context()->auth, context()->actionLog, m_name->text(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void LoginScreen::showEvent(QShowEvent* event) {
  ScaffoldShell::showEvent(event);
  m_password->setFocus();
  if (!m_offeredPasswords && !context()->auth->generatedPasswords().isEmpty()) {
    // A widget can get several show events; the flag keeps a second one from queuing another
    // dialog before the first has run.
    m_offeredPasswords = true;
    // Runs from the event loop, after this show event has been dealt with, so the dialog does not
    // open in the middle of it.
    QTimer::singleShot(0, this, &LoginScreen::showGeneratedPasswords);
  }
}

void LoginScreen::showGeneratedPasswords() {
  // Shown once: the service forgets the passwords as soon as the dialog holds them.
  auto* dialog = new InitialPasswordsDialog(context()->auth->generatedPasswords(), this);
  context()->auth->forgetGeneratedPasswords();
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::finished, m_password, qOverload<>(&QWidget::setFocus));
  dialog->open();
}

}  // namespace velmora
