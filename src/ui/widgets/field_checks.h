#pragma once

#include "core/model/field_rules.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QAbstractButton;
class QStringListModel;
class QWidget;

namespace velmora {

class TagDirectory;

using FieldCheck = std::function<FieldVerdict(const QString& text)>;

// Checks a dialog's fields as the user types: each field gets a line under it with the reason
// its text is wrong (or a warning), and the guarded Save button is enabled only while no shown
// field is wrong. A hidden field (one the chosen kind does not use) is not checked.
class FieldChecks : public QObject {
  Q_OBJECT
 public:
  // `dialog` is the window the fields are in; the checks live as long as it does.
  explicit FieldChecks(QWidget* dialog);

  // The field with its reason line under it: put the returned widget into the layout where the
  // field would go. Every registered field's change checks all of them again, so a check may
  // look at other fields (Max against Min).
  QWidget* add(QLineEdit* field, FieldCheck check);
  // A tag field: completion from the connected controller's listing (members and array elements
  // included) and a warning when the listing lacks the typed tag. Saving stays allowed then: the
  // controller may be offline or another one. An empty tag is wrong when `required`, and so is a
  // name no controller could have (tagNameProblem(): "&", "=", a part longer than 40 characters).
  QWidget* addTag(QLineEdit* field, const TagDirectory* tags, bool required = true);

  // The button enabled only while every shown field is right.
  void guard(QAbstractButton* save);
  // Checks every field again (after a field's visibility or another input changed).
  void recheck();

  bool allFine() const;
  // What the line under the field says now; empty when it is fine or not registered.
  QString reason(const QLineEdit* field) const;

 private:
  struct Entry {
    QLineEdit* field;
    QLabel* line;
    FieldCheck check;
    bool blocking = false;
  };

  QWidget* m_dialog;
  QList<Entry> m_entries;
  QPointer<QAbstractButton> m_save;
};

}  // namespace velmora
