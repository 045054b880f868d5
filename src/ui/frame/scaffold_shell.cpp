/*
 * Builds the frame around a screen once, in the constructor; after that only texts, visibility and
 * added action buttons change. refreshShell() reads the project name and the user from the
 * context's services afresh, and runs on their signals and on each change of language. Leaving
 * goes through the context's navigator, after a question when the derived screen reports unsaved
 * edits.
 */
#include "ui/frame/scaffold_shell.h"

#include "ui/widgets/discard_question.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/ad_footer.h"
#include "ui/frame/navigator.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

// A free function that borrows ScaffoldShell::tr, so both words are looked up in that class's
// translation context.
QString roleText(bool programmer) {
  return programmer ? ScaffoldShell::tr("Programmer") : ScaffoldShell::tr("Technician");
}

ScaffoldShell::ScaffoldShell(AppContext* ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* bar = new QFrame;
  bar->setObjectName(QStringLiteral("titleBar"));
  // The id selector keeps background and border on the bar itself; without a selector the widgets
  // inside it would take them too.
  bar->setStyleSheet(QStringLiteral("#titleBar { background: %1; border-bottom: 1px solid %2; }")
                         .arg(theme::kShellBar.name(), theme::kShellBarLine.name()));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(8, 6, 8, 6);
  barLayout->setSpacing(6);

  m_back = new QToolButton;
  m_back->setIcon(Icons::icon(QStringLiteral("arrow_back"), theme::kText));
  m_back->setVisible(false);
  connect(m_back, &QToolButton::clicked, this, &ScaffoldShell::goBack);
  barLayout->addWidget(m_back);

  auto* lines = new QVBoxLayout;
  lines->setSpacing(1);
  m_titleLabel = new ElidedLabel;
  m_titleLabel->setObjectName(QStringLiteral("shellTitle"));
  theme::setTextSize(m_titleLabel, 16);
  theme::setBold(m_titleLabel);
  m_titleLabel->setMinimumWidth(80);
  lines->addWidget(m_titleLabel);

  m_projectRow = new QWidget;
  auto* projectLayout = new QHBoxLayout(m_projectRow);
  projectLayout->setContentsMargins(0, 0, 0, 0);
  projectLayout->setSpacing(4);
  projectLayout->addWidget(new IconLabel(QStringLiteral("folder"), theme::kTeal, 13));
  m_projectLabel = new QLabel;
  theme::setTextSize(m_projectLabel, 11);
  theme::setTone(m_projectLabel, QStringLiteral("teal"));
  projectLayout->addWidget(m_projectLabel, 1);
  lines->addWidget(m_projectRow);

  m_userLabel = new QLabel;
  theme::setTextSize(m_userLabel, 11);
  theme::setTone(m_userLabel, QStringLiteral("dim"));
  lines->addWidget(m_userLabel);
  barLayout->addLayout(lines, 1);

  // An empty layout that holds the place between the texts and logout, so that addActionButton()
  // can append later without moving logout from the end.
  m_actions = new QHBoxLayout;
  m_actions->setSpacing(2);
  barLayout->addLayout(m_actions);

  m_logout = new QToolButton;
  m_logout->setObjectName(QStringLiteral("logoutButton"));
  m_logout->setIcon(Icons::icon(QStringLiteral("logout")));
  connect(m_logout, &QToolButton::clicked, this, &ScaffoldShell::logout);
  barLayout->addWidget(m_logout);
  outer->addWidget(bar);

  auto* body = new QWidget;
  m_bodyLayout = new QVBoxLayout(body);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setSpacing(0);
  outer->addWidget(body, 1);

  m_footer = new AdFooter(ctx->store);
  outer->addWidget(m_footer);

  if (m_ctx->settings)
    connect(m_ctx->settings, &SettingsService::projectNameChanged, this, &ScaffoldShell::refreshShell);
  if (m_ctx->auth) connect(m_ctx->auth, &AuthService::changed, this, &ScaffoldShell::refreshShell);
  // Has to come last, as it fills widgets created above. The virtual retranslate() is not called
  // here, because a derived override is not reachable during base construction; a screen sets its
  // first texts itself.
  retranslateShell();
}

void ScaffoldShell::setTitle(const QString& title) {
  m_title = title;
  m_titleLabel->setFullText(QStringLiteral("Velmora — ") + title);
}

QStringList ScaffoldShell::titleLines() const {
  QStringList lines{m_titleLabel->fullText()};
  // isHidden() rather than isVisible(): the latter is also false while the whole screen is not
  // shown yet, and the lines would be lost.
  if (!m_projectRow->isHidden()) lines << m_projectLabel->text();
  if (!m_userLabel->isHidden()) lines << m_userLabel->text();
  return lines;
}

void ScaffoldShell::goBack() {
  if (!m_ctx->navigator) return;
  if (hasUnsavedEdits())
    askDiscardChanges(this, [navigator = m_ctx->navigator] { navigator->pop(); });
  else
    m_ctx->navigator->pop();
}

// Unlike goBack(), this does not ask hasUnsavedEdits(), so pending edits are dropped. Without a
// navigator there is neither a pop nor a message.
void ScaffoldShell::leaveSaying(const QString& reason) {
  if (!m_ctx->navigator) return;
  m_ctx->navigator->pop();
  m_ctx->navigator->showMessage(reason, kMessageLongMs, MessageTone::error);
}

void ScaffoldShell::setBackVisible(bool visible) {
  m_back->setVisible(visible);
}

// The layout gives the button to the title bar, which owns it. The caller connects it and sets its
// tooltip, best in retranslate() so that it follows the language.
QToolButton* ScaffoldShell::addActionButton(const QString& iconName) {
  auto* button = new QToolButton;
  button->setIcon(Icons::icon(iconName));
  m_actions->addWidget(button);
  return button;
}

void ScaffoldShell::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateShell();
    retranslate();
  }
  QWidget::changeEvent(event);
}

void ScaffoldShell::retranslateShell() {
  m_back->setToolTip(tr("Back"));
  m_logout->setToolTip(tr("Logout"));
  // The user line contains translated words and the role, so it has to be built again as well.
  refreshShell();
}

void ScaffoldShell::refreshShell() {
  const QString project = m_ctx->settings ? m_ctx->settings->projectName() : QString();
  m_projectLabel->setText(project);
  // Hides the whole row, not just the label, so that the folder icon goes with an empty name.
  m_projectRow->setHidden(project.isEmpty());

  const auto user = m_ctx->auth ? m_ctx->auth->currentUser() : std::nullopt;
  m_userLabel->setHidden(!user);
  m_logout->setVisible(bool(user));
  // Both values are put in by one arg() call, so a "%2" inside a user name stays as typed. For a
  // programmer named Eva the line reads "User: Eva (Programmer)".
  if (user) m_userLabel->setText(tr("User: %1 (%2)").arg(user->name, roleText(m_ctx->auth->isProgrammer())));
}

// Reached from the logout button, which refreshShell() shows only while auth is present and has a
// user. The user is fetched and logged before the sign-out, so that the entry can still name who
// left.
void ScaffoldShell::logout() {
  const auto user = m_ctx->auth->currentUser();
  if (m_ctx->actionLog) m_ctx->actionLog->log(user, audit::kLogout);
  m_ctx->auth->logout();
}

}  // namespace velmora
