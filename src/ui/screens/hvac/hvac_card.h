#pragma once

#include "core/model/plant.h"

#include <QFrame>

class QLabel;
class QToolButton;

namespace velmora {

class ElidedLabel;
class IconLabel;

// One HVAC component: its symbol and label, the tag, type, kind and the on and off values, and the
// buttons that write the on or off value, edit and delete (enabled for programmers only). A value
// that the tag cannot hold shows why under the card's texts.
class HvacCard : public QFrame {
  Q_OBJECT
 public:
  explicit HvacCard(QWidget* parent = nullptr);

  const HvacSymbol& record() const { return m_record; }
  void setRecord(const HvacSymbol& record);
  void setProgrammer(bool programmer);
  void showRefusal(const QString& reason);
  void retranslate();

  IconLabel* icon() const { return m_icon; }
  QLabel* infoLabel() const { return m_info; }
  QToolButton* onButton() const { return m_on; }
  QToolButton* offButton() const { return m_off; }
  QToolButton* editButton() const { return m_edit; }
  QToolButton* deleteButton() const { return m_delete; }
  QLabel* refusalLabel() const { return m_refusal; }

 Q_SIGNALS:
  void switchRequested(bool on);
  void editRequested();
  void deleteRequested();

 private:
  void refreshTexts();

  HvacSymbol m_record;
  IconLabel* m_icon;
  ElidedLabel* m_label;
  QLabel* m_info;
  QToolButton* m_on;
  QToolButton* m_off;
  QToolButton* m_edit;
  QToolButton* m_delete;
  QLabel* m_refusal;
};

}  // namespace velmora
