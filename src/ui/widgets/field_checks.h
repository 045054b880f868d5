#pragma once

#include "core/model/data_type.h"
#include "core/model/field_rules.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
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
  // A choice of data types (each entry's data, else its text, is the type's name) that follows the
  // tag field added with addTag(): a tag the listing types becomes the choice's default when the user types or picks
  // it and has not chosen a type himself, and a choice that differs from the controller's type is
  // warned about ("Setpoint_Flow is an INT on the controller"). `covers` says whether a choice
  // (by its type's name) stands for the controller's type; by default only the same type does.
  // Put the returned widget where the choice would go.
  using TypeCovers = std::function<bool(const QString& choice, DataType onController)>;
  QWidget* addTypeOf(QComboBox* choice, QLineEdit* tagField, const TagDirectory* tags,
                     TypeCovers covers = {});

  // The button enabled only while every shown field is right.
  void guard(QAbstractButton* save);
  // Checks every field again (after a field's visibility or another input changed).
  void recheck();

  bool allFine() const;
  // What the line under the field says now; empty when it is fine or not registered.
  QString reason(const QWidget* field) const;

 private:
  struct Entry {
    QWidget* field;
    QLabel* line;
    std::function<FieldVerdict()> check;
    bool blocking = false;
  };
  QWidget* addEntry(QWidget* field, std::function<FieldVerdict()> check);

  QWidget* m_dialog;
  QList<Entry> m_entries;
  QPointer<QAbstractButton> m_save;
};

// Completes a tag field from the controller's listing as the user types. The list closes once the
// text is a tag of the listing, a click beside the open list reaches what it was aimed at (a
// Save button) instead of only closing the list, and a chosen entry replaces the field's text.
void completeTags(QLineEdit* field, const TagDirectory* tags);

}  // namespace velmora
