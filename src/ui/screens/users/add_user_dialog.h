#pragma once

#include "core/auth/auth_service.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmora {

class SegmentedChoice;

// Asks for the name, password and role of a new account (preset to technician). "Save" accepts;
// the caller creates the account.
class AddUserDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AddUserDialog(QWidget* parent = nullptr);

  QLineEdit* nameField() const { return m_name; }
  QLineEdit* passwordField() const { return m_password; }
  SegmentedChoice* roleChoice() const { return m_role; }
  QPushButton* saveButton() const { return m_save; }
  UserRole role() const;

 private:
  QLineEdit* m_name;
  QLineEdit* m_password;
  SegmentedChoice* m_role;
  QPushButton* m_save;
};

}  // namespace velmora
