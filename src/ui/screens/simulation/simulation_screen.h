#pragma once

#include "core/plc/plc_value.h"
#include "ui/frame/scaffold_shell.h"

#include <QList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class DummyTile;

// A test bench open to every user: a card that reads or writes any one tag by name, and six dummy
// HVAC components that switch on screen only, without any controller traffic. The dummies start
// anew each time the screen opens; nothing of them is stored.
class SimulationScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  // Above this width the dummies stand three to a row, otherwise two.
  static constexpr int kWideFrom = 701;

  explicit SimulationScreen(AppContext* ctx, QWidget* parent = nullptr);

  QLineEdit* tagField() const { return m_tag; }
  QComboBox* typeChoice() const { return m_type; }
  QPushButton* readButton() const { return m_read; }
  QLabel* valueLabel() const { return m_value; }
  QLineEdit* valueField() const { return m_field; }
  QPushButton* writeButton() const { return m_write; }
  QLabel* refusalLabel() const { return m_refusal; }
  QLabel* connectFirstLabel() const { return m_connectFirst; }
  const QList<DummyTile*>& dummies() const { return m_dummies; }
  int columns() const { return m_columns; }

  void read();
  void write();

 protected:
  void retranslate() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildTestCard();
  void refreshControls();
  void layoutDummies();
  PlcTagRef tagRef() const;

  QLabel* m_heading = nullptr;
  QLabel* m_tagLabel = nullptr;
  QLineEdit* m_tag = nullptr;
  QLabel* m_typeLabel = nullptr;
  QComboBox* m_type = nullptr;
  QPushButton* m_read = nullptr;
  QLabel* m_value = nullptr;
  QLineEdit* m_field = nullptr;
  QPushButton* m_write = nullptr;
  QLabel* m_refusal = nullptr;
  QLabel* m_connectFirst = nullptr;
  QLabel* m_note = nullptr;
  QGridLayout* m_grid = nullptr;
  QList<DummyTile*> m_dummies;
  int m_columns = 0;
};

}  // namespace velmora
