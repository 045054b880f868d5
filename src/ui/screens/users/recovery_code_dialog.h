#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

namespace velmora {

// Shows a new account's recovery code once. Only "OK" closes it (not Esc, not the window's close
// button), so the code is not lost by a stray key.
class RecoveryCodeDialog : public QDialog {
  Q_OBJECT
 public:
  RecoveryCodeDialog(const QString& name, const QString& code, QWidget* parent = nullptr);

  QString code() const;
  QToolButton* copyButton() const { return m_copy; }

 public Q_SLOTS:
  void reject() override;

 private:
  QLabel* m_code;
  QToolButton* m_copy;
};

}  // namespace velmora
