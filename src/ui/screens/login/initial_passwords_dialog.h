#pragma once

#include "core/auth/auth_service.h"

#include <QDialog>

namespace velmora {

// Shows, once, the passwords made for the default accounts at the first start, with a copy button
// and the advice to change them.
class InitialPasswordsDialog : public QDialog {
  Q_OBJECT
 public:
  InitialPasswordsDialog(const QList<InitialPassword>& passwords, QWidget* parent = nullptr);
};

}  // namespace velmora
