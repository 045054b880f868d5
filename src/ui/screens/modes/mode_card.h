#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

#include <QFrame>
#include <QList>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class ElidedLabel;
class ModeButton;

// One hand/auto mode selector: its label, the mode the tag holds and the value read last, the tag
// and type, and one button per mode in the mode palette's colours; the active mode's button is
// full and framed in white. A mode whose value the tag cannot hold shows why under the buttons.
class ModeCard : public QFrame {
  Q_OBJECT
 public:
  explicit ModeCard(QWidget* parent = nullptr);

  const ModeTag& record() const { return m_record; }
  // The tag as it is read.
  PlcTagRef tagRef() const { return {m_record.tag, m_record.dataType}; }
  void setRecord(const ModeTag& record);
  void setAccess(bool programmer, bool connected);
  void showReading(const PlcReading& reading);
  void showRefusal(const QString& reason);
  void retranslate();

  // The mode the last value marks, none before a value or when none matches.
  std::optional<int> activeMode() const;
  QLabel* activeLabel() const { return m_active; }
  QLabel* valueLabel() const { return m_value; }
  const QList<ModeButton*>& modeButtons() const { return m_buttons; }
  QToolButton* editButton() const { return m_edit; }
  QToolButton* deleteButton() const { return m_delete; }
  QLabel* refusalLabel() const { return m_refusal; }

 Q_SIGNALS:
  void modeChosen(int mode);
  void editRequested();
  void deleteRequested();

 private:
  void rebuildButtons();
  void refreshButtons();
  void refreshTexts();

  ModeTag m_record;
  std::optional<PlcValue> m_reading;
  bool m_programmer = false;
  bool m_connected = false;
  ElidedLabel* m_label;
  QLabel* m_active;
  QLabel* m_value;
  QToolButton* m_edit;
  QToolButton* m_delete;
  ElidedLabel* m_tag;
  QVBoxLayout* m_buttonColumn;
  QList<ModeButton*> m_buttons;
  QLabel* m_refusal;
};

}  // namespace velmora
