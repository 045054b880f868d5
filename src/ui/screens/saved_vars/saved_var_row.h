#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora {

class ElidedLabel;

// One saved variable: its name and type, the tag, "Read" with the value it gave, and the field and
// button to write a value. A typed value that cannot be written shows why under the field.
class SavedVarRow : public QFrame {
  Q_OBJECT
 public:
  explicit SavedVarRow(QWidget* parent = nullptr);

  const SavedVariable& record() const { return m_record; }
  int position() const { return m_position; }
  void setRecord(const SavedVariable& record, int position);
  void setAccess(bool programmer, bool connected);
  void showReading(const PlcReading& reading);
  void showRefusal(const QString& reason);
  void retranslate();

  QPushButton* readButton() const { return m_read; }
  QLabel* valueLabel() const { return m_value; }
  QLineEdit* valueField() const { return m_field; }
  QPushButton* writeButton() const { return m_write; }
  QToolButton* editButton() const { return m_edit; }
  QToolButton* deleteButton() const { return m_delete; }
  QLabel* refusalLabel() const { return m_refusal; }

 Q_SIGNALS:
  void readRequested();
  void writeRequested();
  void editRequested();
  void deleteRequested();

 private:
  void refreshAccess();

  SavedVariable m_record;
  int m_position = -1;
  bool m_programmer = false;
  bool m_connected = false;
  ElidedLabel* m_name;
  QLabel* m_type;
  QToolButton* m_edit;
  QToolButton* m_delete;
  ElidedLabel* m_tag;
  QPushButton* m_read;
  QLabel* m_value;
  QLineEdit* m_field;
  QPushButton* m_write;
  QLabel* m_refusal;
};

}  // namespace velmora
