#pragma once

#include "core/hmi/hmi_element_form.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmora {

class FieldChecks;
class TagDirectory;
class ToggleSwitch;

class HmiSymbolView;

// Adds or edits one HMI element: a live preview of the symbol over the fields the kind and data
// type need. Hidden fields keep their values and are saved all the same.
class HmiElementDialog : public QDialog {
  Q_OBJECT
 public:
  // tags completes the tag fields.
  HmiElementDialog(const hmi::ElementForm& form, bool isNew, const TagDirectory* tags,
                   QWidget* parent = nullptr);

  // The working values as the fields hold them now.
  const hmi::ElementForm& form() const { return m_form; }

  HmiSymbolView* preview() const { return m_preview; }
  QComboBox* kindBox() const { return m_kind; }
  QLineEdit* labelField() const { return m_label; }
  QComboBox* dataTypeBox() const { return m_dataType; }
  QComboBox* colourBox() const { return m_colour; }
  QLabel* tagLabel() const { return m_tagLabel; }
  QLineEdit* tagField() const { return m_tag; }
  QLineEdit* tag2Field() const { return m_tag2; }
  QLineEdit* tag3Field() const { return m_tag3; }
  QLabel* integerHint() const { return m_hint; }
  QLineEdit* onField() const { return m_on; }
  QLineEdit* offField() const { return m_off; }
  QLineEdit* minField() const { return m_min; }
  QLineEdit* maxField() const { return m_max; }
  QLineEdit* unitField() const { return m_unit; }
  ToggleSwitch* technicianBox() const { return m_technician; }
  const FieldChecks* checks() const { return m_checks; }

 private:
  QWidget* buildFields();
  void fillColours();
  void takeFields();
  void refreshFields();

  hmi::ElementForm m_form;
  FieldChecks* m_checks;
  const TagDirectory* m_tags;
  HmiSymbolView* m_preview = nullptr;
  QComboBox* m_kind = nullptr;
  QLineEdit* m_label = nullptr;
  QComboBox* m_dataType = nullptr;
  QComboBox* m_colour = nullptr;
  QLabel* m_tagLabel = nullptr;
  QLineEdit* m_tag = nullptr;
  QWidget* m_lampTags = nullptr;
  QLineEdit* m_tag2 = nullptr;
  QLineEdit* m_tag3 = nullptr;
  QLabel* m_hint = nullptr;
  QWidget* m_onOff = nullptr;
  QLineEdit* m_on = nullptr;
  QLineEdit* m_off = nullptr;
  QWidget* m_range = nullptr;
  QLineEdit* m_min = nullptr;
  QLineEdit* m_max = nullptr;
  QLineEdit* m_unit = nullptr;
  ToggleSwitch* m_technician = nullptr;
  bool m_filling = false;
};

}  // namespace velmora
