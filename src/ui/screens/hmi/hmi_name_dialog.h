#pragma once

#include <QDialog>

class QLineEdit;

namespace velmora {

// One text field with Cancel and Save: the name of a new HMI screen, or a screen's new name.
class HmiNameDialog : public QDialog {
  Q_OBJECT
 public:
  // An empty fieldLabel shows the field without a label above it.
  HmiNameDialog(const QString& title, const QString& fieldLabel, const QString& text,
                QWidget* parent = nullptr);

  QLineEdit* field() const { return m_field; }
  // The text as typed, trimmed.
  QString name() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* m_field;
};

}  // namespace velmora
