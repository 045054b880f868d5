#pragma once

#include "core/model/plant.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

class FieldChecks;
class TagDirectory;
class ToggleSwitch;

// Adds or edits one fault definition. A new fault starts with a fresh id "f_{micros}", empty texts,
// no flags, no limits and acknowledge value 1. The limits are asked for only while "Analog limit
// alarm" is on, the inverted switch only while it is off.
class FaultDialog : public QDialog {
  Q_OBJECT
 public:
  // Without a fault the dialog creates a new one; tags completes the tag fields.
  FaultDialog(const std::optional<Fault>& fault, const TagDirectory* tags, QWidget* parent = nullptr);

  // The fault as Save stores it: texts as typed, except the trimmed acknowledge tag; inverted only
  // when not analog; limits only when analog, read with "," as "." (none when not a number); the
  // acknowledge value 1 when it is not an integer. Id and mark stay as they were.
  Fault fault() const;

  QLineEdit* labelField() const { return m_label; }
  QLineEdit* tagField() const { return m_tag; }
  QLineEdit* categoryField() const { return m_category; }
  ToggleSwitch* analogSwitch() const { return m_analog; }
  ToggleSwitch* invertedSwitch() const { return m_inverted; }
  QLineEdit* minField() const { return m_min; }
  QLineEdit* maxField() const { return m_max; }
  QLineEdit* ackTagField() const { return m_ackTag; }
  QLineEdit* ackValueField() const { return m_ackValue; }
  const FieldChecks* checks() const { return m_checks; }

 private:
  void showKind();

  Fault m_base;
  FieldChecks* m_checks;
  QLineEdit* m_label;
  QLineEdit* m_tag;
  QLineEdit* m_category;
  ToggleSwitch* m_analog;
  QWidget* m_limits;
  QLineEdit* m_min;
  QLineEdit* m_max;
  QWidget* m_invertedBox;
  ToggleSwitch* m_inverted;
  QLineEdit* m_ackTag;
  QLineEdit* m_ackValue;
};

}  // namespace velmora
