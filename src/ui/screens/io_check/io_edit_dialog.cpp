/*
 * Builds the fields from a starting point held in m_base and puts them together again as a point
 * on request. A given point is copied; without one, a new point with its own id is made once, so
 * repeated point() calls return the same id. point() takes the edited values from the fields and
 * the rest from m_base, and stores nothing itself. While the dialog is open, changeKind keeps the
 * data type in step with the kind.
 */
#include "ui/screens/io_check/io_edit_dialog.h"

#include "core/io_check/io_list_rules.h"
#include "core/model/ids.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

void addCaptioned(QVBoxLayout* column, const QString& caption, QWidget* field) {
  DialogFrame::fieldBox(column, caption)->addWidget(field);
}

QLineEdit* lineEdit(const QString& text, const char* name) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

IoPoint startingPoint(const std::optional<IoPoint>& point) {
  return point ? *point : IoPoint(newId(QStringLiteral("io_")), IoKind::digitalIn);
}

}  // namespace

// m_base has to be declared before the other members, as m_shownKind and the text fields are
// initialized from it.
IoEditDialog::IoEditDialog(const std::optional<IoPoint>& point, const TagDirectory* tags, QWidget* parent)
    : QDialog(parent),
      m_base(startingPoint(point)),
      m_new(!point),
      m_checks(new FieldChecks(this)),
      m_shownKind(m_base.kind),
      m_plantId(lineEdit(m_base.plantId, "aksField")),
      m_label(lineEdit(m_base.label, "labelField")),
      m_tag(lineEdit(m_base.tag, "tagField")),
      m_terminal(lineEdit(m_base.terminal, "terminalField")),
      m_cable(lineEdit(m_base.cable, "kabelField")),
      m_kind(new QComboBox),
      m_dataType(new QComboBox),
      m_unit(lineEdit(m_base.unit, "unitField")),
      m_technician(new QCheckBox(tr("Technician may switch"))) {
  QVBoxLayout* column = DialogFrame::begin(this, QStringLiteral("I/Os"));
  theme::setMono(m_tag);
  addCaptioned(column, QStringLiteral("AKS (→ Schema)"), m_plantId);
  addCaptioned(column, tr("Label"), m_label);
  addCaptioned(column, tr("Tag Name"), m_checks->addTag(m_tag, tags, false));
  addCaptioned(column, tr("Terminal (→ Plan)"), m_terminal);
  addCaptioned(column, QStringLiteral("Kabel (→ Plan)"), m_cable);
  m_kind->setObjectName(QStringLiteral("kindBox"));
  // The items have to follow the enum's values, because an item's position is cast back to the
  // kind in changeKind and point().
  for (IoKind kind : enumValues<IoKind>()) m_kind->addItem(io_check::kindLabel(kind));
  m_kind->setCurrentIndex(int(m_base.kind));
  addCaptioned(column, tr("Type"), m_kind);
  m_dataType->setObjectName(QStringLiteral("dataTypeBox"));
  for (const TagType& type : io_check::dataTypeChoices(m_base.dataType)) m_dataType->addItem(type.name());
  m_dataType->setCurrentText(m_base.dataType.name());
  addCaptioned(column, tr("Data type"), m_checks->addTypeOf(m_dataType, m_tag, tags));
  addCaptioned(column, tr("Unit"), m_unit);
  m_technician->setObjectName(QStringLiteral("technicianBox"));
  m_technician->setChecked(m_base.techWrite);
  column->addWidget(m_technician);
  m_checks->guard(DialogFrame::addButtons(this, tr("Save"), tr("Cancel")));
  // Connected after the boxes are filled: adding the first kind already changes the index, and
  // changeKind would then run on half-built boxes.
  connect(m_kind, &QComboBox::currentIndexChanged, this, &IoEditDialog::changeKind);
  setFixedWidth(theme::px(400));
}

void IoEditDialog::changeKind(int index) {
  if (index < 0) return;
  const IoKind kind = IoKind(index);
  const TagType chosen = TagType::fromName(m_dataType->currentText());
  m_dataType->setCurrentText(io_check::dataTypeAfterKindChange(chosen, m_shownKind, kind).name());
  // Moves on only after the type is settled, since the call above needs the kind shown before.
  // Going from digitalIn to a second kind and then a third, the last change is judged against the
  // second kind, not digitalIn.
  m_shownKind = kind;
}

IoPoint IoEditDialog::point() const {
  IoPoint point(m_base.id, IoKind(m_kind->currentIndex()), m_dataType->currentText());
  point.plantId = m_plantId->text().trimmed();
  point.label = m_label->text();
  point.tag = m_tag->text();
  point.terminal = m_terminal->text().trimmed();
  point.cable = m_cable->text().trimmed();
  point.unit = m_unit->text();
  point.techWrite = m_technician->isChecked();
  // These have no field here. The point is built anew, so a member not copied in this method would
  // fall back to its default on Save.
  point.marked = m_base.marked;
  point.status = m_base.status;
  point.comment = m_base.comment;
  point.photos = m_base.photos;
  return point;
}

}  // namespace velmora
