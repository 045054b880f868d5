#pragma once

#include "core/model/plant.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velmora {

class FieldChecks;
class TagDirectory;

// Adds or edits one I/O point (programmers). A new point starts as a digital input of type BOOL
// with a fresh id "io_{micros}" and everything else empty or off. Changing the kind brings the new
// kind's default data type when the chosen type was the old kind's default; a type chosen by hand,
// or one stored that the program does not offer, stays. The tag is completed from the connected
// controller's listing, with a warning for a tag it lacks; a point may have no tag yet.
class IoEditDialog : public QDialog {
  Q_OBJECT
 public:
  // Without a point the dialog creates a new one.
  IoEditDialog(const std::optional<IoPoint>& point, const TagDirectory* tags, QWidget* parent = nullptr);

  bool isNew() const { return m_new; }
  // The point as Save stores it: label, tag and unit as typed, AKS, terminal and cable trimmed,
  // kind, data type and technician flag from the dialog; id, mark, status, comment and photos as
  // they were.
  IoPoint point() const;

  QLineEdit* plantIdField() const { return m_plantId; }
  QLineEdit* labelField() const { return m_label; }
  QLineEdit* tagField() const { return m_tag; }
  QLineEdit* terminalField() const { return m_terminal; }
  QLineEdit* cableField() const { return m_cable; }
  QComboBox* kindBox() const { return m_kind; }
  QComboBox* dataTypeBox() const { return m_dataType; }
  QLineEdit* unitField() const { return m_unit; }
  QCheckBox* technicianBox() const { return m_technician; }
  FieldChecks* checks() const { return m_checks; }

 private:
  void changeKind(int index);

  IoPoint m_base;
  bool m_new;
  FieldChecks* m_checks;
  IoKind m_shownKind;
  QLineEdit* m_plantId;
  QLineEdit* m_label;
  QLineEdit* m_tag;
  QLineEdit* m_terminal;
  QLineEdit* m_cable;
  QComboBox* m_kind;
  QComboBox* m_dataType;
  QLineEdit* m_unit;
  QCheckBox* m_technician;
};

}  // namespace velmora
