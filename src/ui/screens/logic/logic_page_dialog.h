#pragma once

#include "core/logic/logic_pages.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmora {

// Name, program style and note of a new or an existing logic page, with Cancel and Save.
class LogicPageDialog : public QDialog {
  Q_OBJECT
 public:
  // A new page starts with the style st and empty fields.
  LogicPageDialog(const std::optional<LogicPage>& page, QWidget* parent = nullptr);

  logic::PageFields fields() const;

  QLineEdit* nameField() const { return m_name; }
  QComboBox* styleBox() const { return m_style; }
  QPlainTextEdit* noteField() const { return m_note; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fitNote();

  QLineEdit* m_name;
  QComboBox* m_style;
  QPlainTextEdit* m_note;
};

}  // namespace velmora
