#pragma once

#include "core/model/data_type.h"
#include "core/store/project_list.h"

#include <QDialog>

#include <QList>
#include <QPair>
#include <QString>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace velmora {

struct FieldVerdict;

// The pieces the panels' edit dialogs share.
namespace panel_dialog {

// A caption over a place for its field; the field (or the field with its checks) goes into the box
// that comes back.
QVBoxLayout* fieldBox(QBoxLayout* parent, const QString& caption);
QLineEdit* lineField(const QString& name, const QString& text);

// A choice of data types, each with its text, showing `current`; a type of the record that is not
// among the choices is offered as well, so that saving keeps it.
QComboBox* typeChoice(const QString& name, const QList<QPair<QString, TagType>>& choices,
                      const TagType& current);
TagType chosenType(const QComboBox* choice);

// The check of a value field: refused (blocking) when the text is no value of the type.
FieldVerdict valueVerdict(const QString& text, DataType type);

// Opens the dialog of a record of `list` and stores what it saves: added when it is new, else put
// in place of the record with its id (the list may have changed while the dialog was open).
template <typename Dialog, typename Record>
Dialog* open(Dialog* dialog, ProjectList<Record>& list, bool adding) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &list, adding] {
    if (adding)
      list.add(dialog->record());
    else
      list.update(dialog->record());
  });
  dialog->open();
  return dialog;
}

}  // namespace panel_dialog

}  // namespace velmora
