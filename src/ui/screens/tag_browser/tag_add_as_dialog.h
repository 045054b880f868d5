#pragma once

#include <QDialog>
#include <QList>

#include "ui/screens/tag_browser/tag_records.h"

namespace velmora {

class TapRow;

// The sheet of "Add as…": the tag path and one row per record kind. Choosing a row closes the
// sheet with that kind.
class TagAddAsDialog : public QDialog {
  Q_OBJECT
 public:
  TagAddAsDialog(const QString& path, QWidget* parent = nullptr);

  TagRecordKind chosen() const { return m_chosen; }
  // The rows in the order of TagRecordKind.
  QList<TapRow*> choices() const { return m_choices; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TagRecordKind m_chosen = TagRecordKind::modeTag;
  QList<TapRow*> m_choices;
};

}  // namespace velmora
