#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

#include <QFrame>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora {

class ElidedLabel;
class IconLabel;

// One analog signal: its label and type, the tag, the value read last (large, with the unit), the
// field and button to write a new value, and the note to connect first while there is no link.
// A value the user typed that cannot be written shows its reason under the field.
class AnalogCard : public QFrame {
  Q_OBJECT
 public:
  explicit AnalogCard(QWidget* parent = nullptr);

  const AnalogTag& record() const { return m_record; }
  // The tag as it is read.
  PlcTagRef tagRef() const { return {m_record.tag, m_record.type}; }
  int position() const { return m_position; }
  // The record at its position in the list; its reading stays while the tag and type do.
  void setRecord(const AnalogTag& record, int position);
  void setAccess(bool programmer, bool connected);
  // What the last read gave: a value, or the reason there is none.
  void showReading(const PlcReading& reading);
  // Why the typed value was not written; empty hides the line.
  void showRefusal(const QString& reason);
  void retranslate();

  QLabel* valueLabel() const { return m_value; }
  QLineEdit* valueField() const { return m_field; }
  QPushButton* writeButton() const { return m_write; }
  QToolButton* editButton() const { return m_edit; }
  QToolButton* deleteButton() const { return m_delete; }
  QLabel* refusalLabel() const { return m_refusal; }
  QLabel* connectFirstLabel() const { return m_connectFirst; }

 Q_SIGNALS:
  void writeRequested();
  void editRequested();
  void deleteRequested();

 private:
  void refreshAccess();

  AnalogTag m_record;
  int m_position = -1;
  bool m_programmer = false;
  bool m_connected = false;
  IconLabel* m_icon;
  ElidedLabel* m_label;
  QLabel* m_type;
  QToolButton* m_edit;
  QToolButton* m_delete;
  ElidedLabel* m_tag;
  QLabel* m_value;
  QLabel* m_unit;
  QLineEdit* m_field;
  QPushButton* m_write;
  QLabel* m_refusal;
  QLabel* m_connectFirst;
};

}  // namespace velmora
