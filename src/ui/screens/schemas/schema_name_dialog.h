#pragma once

#include "ui/widgets/name_dialog.h"

class QComboBox;

namespace velmora {

// The name and plant type of a schema: for a new schema and for renaming one. The drop-down lists
// the eight plant types; a stored type that is none of them shows as "Sonstige" and stays unless
// the user picks a type.
class SchemaNameDialog : public NameDialog {
  Q_OBJECT
 public:
  SchemaNameDialog(const QString& title, const QString& name, const QString& type, QWidget* parent = nullptr);

  QComboBox* typeBox() const { return m_type; }
  // The picked type's key, or the type the dialog was opened with while none was picked.
  QString type() const;

 private:
  QComboBox* m_type;
  QString m_storedType;
  bool m_picked = false;
};

}  // namespace velmora
