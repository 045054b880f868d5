#pragma once

#include <QDialog>
#include <QList>

#include "core/model/data_type.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class SettingsService;
class TagDirectory;
class TapRow;

// "Variable verfolgen": a tag name and its type, or one of the project's analog signals and saved
// variables picked from a list. Rises from the window's bottom edge; closes after either choice.
class AddVariableSheet : public QDialog {
  Q_OBJECT
 public:
  // tags completes the tag field.
  AddVariableSheet(const SettingsService* settings, const TagDirectory* tags, QWidget* parent = nullptr);

  QLineEdit* tagField() const { return m_tag; }
  QComboBox* typeBox() const { return m_type; }
  QPushButton* addButton() const { return m_add; }
  QList<TapRow*> quickPicks() const { return m_picks; }

 Q_SIGNALS:
  // The trimmed tag and the type it is read as: REAL, or DINT for integers and BOOLs.
  void chosen(const QString& tag, velmora::DataType type);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addPick(const QString& tag, const TagType& dataType);

  QLineEdit* m_tag;
  QComboBox* m_type;
  QPushButton* m_add;
  QList<TapRow*> m_picks;
};

}  // namespace velmora
