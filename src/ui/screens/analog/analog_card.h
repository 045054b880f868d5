#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"
#include "ui/cards/value_card.h"

namespace velmora {

class IconLabel;

// One analog signal: its label and type, the tag, the value read last (large, with the unit), the
// field and button to write a new value, and the note to connect first while there is no link.
class AnalogCard : public ValueCard {
  Q_OBJECT
 public:
  explicit AnalogCard(QWidget* parent = nullptr);

  const AnalogTag& record() const { return m_record; }
  // The tag as it is read.
  PlcTagRef tagRef() const { return {m_record.tag, m_record.type}; }
  // The record; its reading stays while the tag and type do.
  void setRecord(const AnalogTag& record);
  void setAccess(bool programmer, bool connected);
  // What the last read gave: a value, or the reason there is none.
  void showReading(const PlcReading& reading);
  void retranslate();

  QLabel* connectFirstLabel() const { return m_connectFirst; }

 private:
  void refreshAccess();

  AnalogTag m_record;
  bool m_programmer = false;
  bool m_connected = false;
  IconLabel* m_icon;
  QLabel* m_unit;
  QLabel* m_connectFirst;
};

}  // namespace velmora
