#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"
#include "ui/cards/value_card.h"

namespace velmora {

// One saved variable: its name and type, the tag, "Read" with the value it gave, and the field and
// button to write a value.
class SavedVarRow : public ValueCard {
  Q_OBJECT
 public:
  explicit SavedVarRow(QWidget* parent = nullptr);

  const SavedVariable& record() const { return m_record; }
  int position() const { return m_position; }
  void setRecord(const SavedVariable& record, int position);
  void setAccess(bool programmer, bool connected);
  void showReading(const PlcReading& reading);
  void retranslate();

  QPushButton* readButton() const { return m_read; }

 Q_SIGNALS:
  void readRequested();

 private:
  void refreshAccess();

  SavedVariable m_record;
  int m_position = -1;
  bool m_programmer = false;
  bool m_connected = false;
  QPushButton* m_read;
};

}  // namespace velmora
