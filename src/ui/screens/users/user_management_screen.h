#pragma once

#include "core/auth/auth_service.h"
#include "ui/frame/scaffold_shell.h"

#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class IconLabel;

// The accounts, one card each. A programmer adds users, changes passwords and deletes users;
// everybody else sees the list and a notice of the technician's limits.
class UserManagementScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit UserManagementScreen(AppContext* ctx, QWidget* parent = nullptr);

  QToolButton* addButton() const { return m_add; }
  QLabel* notice() const { return m_notice; }
  // One card per account, in list order.
  QList<QFrame*> userCards() const;

  void refresh();
  void openAddUser();
  void openChangePassword(int index);
  void deleteUser(int index);

 protected:
  void retranslate() override;
  void changeEvent(QEvent* event) override;

 private:
  struct UserCard {
    QFrame* card = nullptr;
    IconLabel* icon = nullptr;
    QLabel* name = nullptr;
    QLabel* role = nullptr;
    QPushButton* change = nullptr;
    QPushButton* remove = nullptr;
  };

  void addUser(const QString& name, const QString& password, UserRole role);
  void resizeCards(int count);
  void scaleCard(const UserCard& card);
  void retranslateCard(const UserCard& card);

  QToolButton* m_add;
  QLabel* m_notice;
  QVBoxLayout* m_cardsLayout = nullptr;
  QList<UserCard> m_cards;
};

}  // namespace velmora
