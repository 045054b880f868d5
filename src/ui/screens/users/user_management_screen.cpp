/*
 * Keeps a column of account cards in step with the auth service and turns clicks into dialogs and
 * service calls. The service's changed signal leads to refresh(), which reads the user list, lets
 * resizeCards() add or drop cards at the end and then refills each card from the user at the same
 * position. A card therefore stands for a position, not for an account, and the click handlers
 * look the user up again by index. retranslate() also ends in refresh(), which is how the first
 * cards are made.
 */
#include "ui/screens/users/user_management_screen.h"

#include "ui/widgets/centred_column.h"

#include "ui/frame/navigator.h"
#include "ui/screens/users/add_user_dialog.h"
#include "ui/screens/users/change_password_dialog.h"
#include "ui/screens/users/recovery_code_dialog.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/spacing.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 760;

}  // namespace

UserManagementScreen::UserManagementScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent), m_add(addActionButton(QStringLiteral("person_add"))), m_notice(new QLabel) {
  m_add->setObjectName(QStringLiteral("addUserButton"));
  connect(m_add, &QToolButton::clicked, this, &UserManagementScreen::openAddUser);

  auto* body = new CentredColumn(kColumnWidth, 10);
  QVBoxLayout* column = body->column();

  m_notice->setObjectName(QStringLiteral("technicianNotice"));
  m_notice->setWordWrap(true);
  theme::setTone(m_notice, QStringLiteral("warning"));
  // The selector matches the object name set above. HexArgb keeps the alpha in the colour text;
  // the default format of name() would drop it and make the background opaque.
  m_notice->setStyleSheet(
      QStringLiteral("#technicianNotice { background: %1; border: 1px solid %2; border-radius: 8px; "
                     "padding: 10px 14px; }")
          .arg(theme::withAlpha(theme::kOrangeAccent, 0.10).name(QColor::HexArgb),
               theme::withAlpha(theme::kOrangeAccent, 0.45).name(QColor::HexArgb)));
  column->addWidget(m_notice);

  m_cardsLayout = new QVBoxLayout;
  m_cardsLayout->setSpacing(10);
  column->addLayout(m_cardsLayout);
  column->addStretch();
  bodyLayout()->addWidget(body);

  connect(ctx->auth, &AuthService::changed, this, &UserManagementScreen::refresh);
  // Sets the texts and, through refresh(), builds the first cards, so m_cardsLayout must exist by
  // now.
  retranslate();
}

QList<QFrame*> UserManagementScreen::userCards() const {
  QList<QFrame*> cards;
  for (const UserCard& card : m_cards) cards.append(card.card);
  return cards;
}

// Adds or removes cards at the end until there are `count` of them. The cards that stay keep their
// position, so the index held by their buttons remains right: going from 5 users to 3 drops
// indexes 4 and 3, while 0 to 2 are merely refilled by refresh().
void UserManagementScreen::resizeCards(int count) {
  while (m_cards.size() > count) {
    // The card may hold the button whose click led here: delete it once its event is over.
    QFrame* card = m_cards.takeLast().card;
    // The widget lives on until the event loop deletes it, so it leaves the layout and the view
    // right away.
    m_cardsLayout->removeWidget(card);
    card->hide();
    card->deleteLater();
  }
  while (m_cards.size() < count) {
    // The position the new card will take in m_cards. Both click handlers capture it by value, so
    // it must be read before the append below.
    const int index = int(m_cards.size());
    UserCard c;
    c.card = new QFrame;
    c.card->setProperty("card", true);
    auto* line = new QHBoxLayout(c.card);
    line->setContentsMargins(18, 14, 12, 14);
    line->setSpacing(spacing::kIconGap);
    c.icon = new IconLabel(QStringLiteral("handyman"), theme::kCyanAccent, 30);
    line->addWidget(c.icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(spacing::kLineGap);
    c.name = new QLabel;
    c.name->setObjectName(QStringLiteral("userName"));
    theme::setTextSize(c.name, 16);
    theme::setBold(c.name);
    texts->addWidget(c.name);
    c.role = new QLabel;
    c.role->setObjectName(QStringLiteral("userRole"));
    theme::setTextSize(c.role, 13);
    theme::setTone(c.role, QStringLiteral("dim"));
    texts->addWidget(c.role);
    line->addLayout(texts, 1);

    c.change = new QPushButton(Icons::icon(QStringLiteral("key"), theme::kPrimary), QString());
    c.change->setObjectName(QStringLiteral("changePasswordButton"));
    c.change->setProperty("kind", "text");
    connect(c.change, &QPushButton::clicked, this, [this, index] { openChangePassword(index); });
    line->addWidget(c.change);
    c.remove = new QPushButton(Icons::icon(QStringLiteral("delete"), theme::kRedAccent), QString());
    c.remove->setObjectName(QStringLiteral("deleteUserButton"));
    c.remove->setProperty("kind", "text");
    c.remove->setStyleSheet(QStringLiteral("color: %1;").arg(theme::kRedAccent.name()));
    connect(c.remove, &QPushButton::clicked, this, [this, index] { deleteUser(index); });
    line->addWidget(c.remove);

    // A new card gets here what changeEvent() and retranslate() give to existing ones. Icon, name,
    // role and button visibility are filled in by refresh().
    scaleCard(c);
    retranslateCard(c);
    m_cardsLayout->addWidget(c.card);
    m_cards.append(c);
  }
}

// Shows the accounts and what the current role may do with them. It is safe to repeat, since it
// overwrites the cards instead of adding to them.
void UserManagementScreen::refresh() {
  const bool programmer = context()->auth->isProgrammer();
  m_add->setVisible(programmer);
  m_notice->setHidden(programmer);
  const QList<StoredUser> users = context()->auth->users();
  // Must run before the loop, which uses the user's position as an index into m_cards.
  resizeCards(int(users.size()));
  for (int i = 0; i < users.size(); ++i) {
    const UserCard& c = m_cards[i];
    const bool isProgrammerAccount = users[i].role == UserRole::programmer;
    c.icon->setIcon(isProgrammerAccount ? QStringLiteral("engineering") : QStringLiteral("handyman"));
    c.name->setText(users[i].name);
    c.role->setText(roleText(isProgrammerAccount));
    c.change->setVisible(programmer);
    c.remove->setVisible(programmer);
  }
}

// Button icons have a size in pixels of their own, so it is worked out again from theme::px()
// whenever the style changes.
void UserManagementScreen::scaleCard(const UserCard& card) {
  const QSize icon(theme::px(18), theme::px(18));
  card.change->setIconSize(icon);
  card.remove->setIconSize(icon);
}

void UserManagementScreen::retranslateCard(const UserCard& card) {
  card.change->setText(tr("Change password"));
  card.remove->setText(tr("Delete user"));
}

void UserManagementScreen::retranslate() {
  setTitle(tr("User Management"));
  m_add->setToolTip(tr("Add user"));
  m_notice->setText(tr("Technician role: write access restricted to released variables."));
  // Covers the cards that exist already; those that refresh() adds get their texts in
  // resizeCards().
  for (const UserCard& card : m_cards) retranslateCard(card);
  refresh();
}

void UserManagementScreen::changeEvent(QEvent* event) {
  // A new style sheet comes with a new text scale; the column grows with it.
  if (event->type() == QEvent::StyleChange)
    for (const UserCard& card : m_cards) scaleCard(card);
  ScaffoldShell::changeEvent(event);
}

// open() returns at once, so the result is handled in the accepted handler. The dialog deletes
// itself after closing, but only through the event loop, so its fields can still be read there.
// The name is trimmed, the password is taken as typed.
void UserManagementScreen::openAddUser() {
  auto* dialog = new AddUserDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    addUser(dialog->nameField()->text().trimmed(), dialog->passwordField()->text(), dialog->role());
  });
  dialog->open();
}

// The digests take a moment to make; the card appears and the code is shown once they are stored.
void UserManagementScreen::addUser(const QString& name, const QString& password, UserRole role) {
  // The handler runs later, in the screen's context, and is dropped if the screen is destroyed
  // first. The name is captured by value because the reference would not last until then. No code
  // in the result is reported as a name already taken.
  context()->auth->addUser(name, password, role).then(this, [this, name](const std::optional<QString>& code) {
    if (!code) {
      context()->navigator->showMessage(tr("A user with this name already exists."), kMessageMs,
                                        MessageTone::error);
      return;
    }
    auto* dialog = new RecoveryCodeDialog(name, *code, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
}

// The range check covers an index that no longer fits the list. From here on the dialog carries
// the name, so the change goes to the chosen account even if positions shift while it is open.
void UserManagementScreen::openChangePassword(int index) {
  const QList<StoredUser> users = context()->auth->users();
  if (index < 0 || index >= users.size()) return;
  auto* dialog = new ChangePasswordDialog(users[index].name, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    // The dialog keeps Save disabled while the password is empty.
    context()->auth->changePassword(dialog->name(), dialog->passwordField()->text());
  });
  dialog->open();
}

// Finds the account by position and deletes it by name. No card is touched here; the list on
// screen follows the service's changed signal.
void UserManagementScreen::deleteUser(int index) {
  const QList<StoredUser> users = context()->auth->users();
  if (index < 0 || index >= users.size()) return;
  if (!context()->auth->deleteUser(users[index].name))
    context()->navigator->showMessage(tr("Cannot delete the last programmer."), kMessageMs,
                                      MessageTone::error);
}

}  // namespace velmora
