#pragma once

#include "core/exchange/packed_rows.h"
#include "core/io_check/cable_matcher.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class FieldChecks;
class SettingsService;

// "Assign cable list": the header row of a planner's cable list (from row 6 on by default), the
// column of the cable designations and the column of the remarks (guessed from the header until
// the user chooses), the pattern of a cable number and whether filled cable numbers are
// overwritten. "Assign" matches on a worker thread, writes the numbers into the I/O list and
// closes; while the header row is
// not a whole number from 1 or the pattern is not a valid regular expression, the field says why
// and "Assign" waits. The dialog speaks the user's language; the guesses look for the German
// headers of the planners' lists.
class CableDialog : public QDialog {
  Q_OBJECT
 public:
  CableDialog(PackedRows rows, const QString& fileName, SettingsService* settings, QWidget* parent = nullptr);

  int headerRow() const { return m_headerRow; }
  int cableColumn() const;
  int remarkColumn() const;
  // Runs the match on the project's I/O list as it is now on a worker thread, then stores the
  // numbers and closes (again when the list changed meanwhile).
  void assign();

  QLineEdit* headerField() const { return m_headerField; }
  QComboBox* cableBox() const { return m_cableBox; }
  QComboBox* remarkBox() const { return m_remarkBox; }
  QLineEdit* patternField() const { return m_pattern; }
  QCheckBox* overwriteBox() const { return m_overwrite; }
  QPushButton* assignButton() const { return m_assign; }
  FieldChecks* checks() const { return m_checks; }

 Q_SIGNALS:
  // After the numbers were stored, just before the dialog closes.
  void assigned(const velmora::CableResult& result);

 private:
  void showHeader();
  void fillColumns(QComboBox* box, std::optional<int> chosen);

  std::shared_ptr<const PackedRows> m_rows;  // shared with a running match
  SettingsService* m_settings;
  FieldChecks* m_checks;
  int m_headerRow = CableMatcher::kDefaultHeaderRow;
  QStringList m_header;
  std::optional<int> m_cableColumn;  // chosen by the user; guessed while none
  std::optional<int> m_remarkColumn;
  bool m_matching = false;
  QLineEdit* m_headerField;
  QComboBox* m_cableBox;
  QComboBox* m_remarkBox;
  QLineEdit* m_pattern;
  QCheckBox* m_overwrite;
  QPushButton* m_assign;
};

}  // namespace velmora
