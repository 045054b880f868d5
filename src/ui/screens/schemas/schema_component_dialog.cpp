/*
 * Builds one form for adding, editing or viewing a schema component: its label, its kind and four
 * optional tag bindings. The fields are made the same way for each mode; viewing then locks them
 * and offers Close, while the other modes get Save, Cancel and a delete button. The dialog alters
 * no component itself: the caller takes the input from form() and learns from the result code how
 * the dialog was closed.
 */
#include "ui/screens/schemas/schema_component_dialog.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kWidth = 420;

// A field under its caption.
void addLabelled(QVBoxLayout* column, const QString& caption, QWidget* field) {
  DialogFrame::fieldBox(column, caption)->addWidget(field);
}

// Every binding field is made here.
QLineEdit* tagField(const QString& name, const QString& tag) {
  auto* field = new QLineEdit(tag);
  field->setObjectName(name);
  theme::setMono(field);
  return field;
}

}  // namespace

SchemaComponentDialog::SchemaComponentDialog(const SchemaComponent& component, const TagDirectory* tags,
                                             Mode mode, QWidget* parent)
    : QDialog(parent), m_label(new QLineEdit(component.label)), m_kind(new QComboBox) {
  const QString title = mode == Mode::adding    ? tr("Add component")
                        : mode == Mode::editing ? tr("Edit component")
                                                : tr("Component");
  QVBoxLayout* column = DialogFrame::begin(this, title);
  m_label->setObjectName(QStringLiteral("labelField"));
  addLabelled(column, tr("Label"), m_label);
  m_kind->setObjectName(QStringLiteral("kindBox"));
  m_kind->setIconSize(QSize(theme::px(18), theme::px(18)));
  // Each item carries its enum number as data, from which form() gets the kind back.
  for (const SchemaKind kind : enumValues<SchemaKind>())
    m_kind->addItem(Icons::icon(schema::kindIcon(kind), theme::kCyanAccent), schema::kindLabel(kind),
                    int(kind));
  // Works only while the items stand in enum order, counted from 0 without gaps; sorting the list
  // or leaving out a kind would select the wrong item here.
  m_kind->setCurrentIndex(int(component.kind));
  addLabelled(column, tr("Type"), m_kind);

  auto* divider = new QFrame;
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme::kOutline.name()));
  divider->setObjectName(QStringLiteral("divider"));
  column->addWidget(divider);
  auto* heading = new QLabel(tr("Variable bindings"));
  theme::setBold(heading);
  column->addWidget(heading);
  auto* checks = new FieldChecks(this);  // bindings are optional: completion and a warning only
  m_op = tagField(QStringLiteral("opField"), component.opTag);
  // The widget that addTag() returns goes into the layout, while m_op goes on pointing to the line
  // edit that form() reads. The three bindings below follow the same pattern.
  addLabelled(column, tr("Operation (BOOL)"), checks->addTag(m_op, tags, false));
  m_fault = tagField(QStringLiteral("faultField"), component.faultTag);
  addLabelled(column, tr("Fault (BOOL)"), checks->addTag(m_fault, tags, false));
  m_setpoint = tagField(QStringLiteral("setpointField"), component.setpointTag);
  addLabelled(column, tr("Setpoint (REAL)"), checks->addTag(m_setpoint, tags, false));
  m_actual = tagField(QStringLiteral("actualField"), component.actualTag);
  addLabelled(column, tr("Actual value (REAL)"), checks->addTag(m_actual, tags, false));

  if (mode == Mode::viewing) {
    // Read-only fields still let the user select and copy a tag. A combo box has no such state for
    // its choice, so it is disabled.
    for (QLineEdit* field : {m_label, m_op, m_fault, m_setpoint, m_actual}) field->setReadOnly(true);
    m_kind->setEnabled(false);
    DialogFrame::addButtons(this, tr("Close"), QString());
    setFixedWidth(theme::px(kWidth));
    return;
  }
  // Delete at the left of the button row, Cancel and Save at the right.
  DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  m_delete = new QPushButton(tr("Delete"));
  m_delete->setObjectName(QStringLiteral("deleteButton"));
  theme::setStyleProperty(m_delete, "kind", QStringLiteral("danger"));
  // Push buttons in a dialog are auto-default, so without this Enter could trigger the deletion.
  m_delete->setAutoDefault(false);
  // Closes with a result code of its own, by which the caller can tell deletion from Save and
  // Cancel; the component is still there at this point.
  connect(m_delete, &QPushButton::clicked, this, [this] { done(kDeleted); });
  DialogFrame::addSideButton(this, m_delete);
  setFixedWidth(theme::px(kWidth));
}

// Gives the current input in any mode, with texts as typed and neither trimmed nor checked. The
// values must stay in the order of ComponentForm's members: the five texts have the same type, so
// a swap would still compile.
schema::ComponentForm SchemaComponentDialog::form() const {
  return {m_label->text(),    SchemaKind(m_kind->currentData().toInt()),
          m_op->text(),       m_fault->text(),
          m_setpoint->text(), m_actual->text()};
}

}  // namespace velmora
