#pragma once

#include "core/model/documents.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class TagDirectory;

// Type, tag and preset of one block of a network. The type is chosen among the types of the
// block's class (coils for the output, contacts, timers and the counter in a branch); a block of
// a branch can also be removed, which closes the dialog with the result kRemoved.
class LogicBlockDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRemoved = 2;

  // branch -1 stands for the network's output.
  // tags completes the tag field.
  LogicBlockDialog(const LogicBlock& block, int branch, const TagDirectory* tags, QWidget* parent = nullptr);

  LogicBlockType type() const;
  QString tag() const;
  QString param() const;

  QComboBox* typeBox() const { return m_type; }
  QLineEdit* tagField() const { return m_tag; }
  QLineEdit* paramField() const { return m_param; }
  // Null for the output.
  QPushButton* removeButton() const { return m_remove; }

 private:
  QComboBox* m_type;
  QLineEdit* m_tag;
  QLineEdit* m_param;
  QPushButton* m_remove = nullptr;
};

}  // namespace velmora
