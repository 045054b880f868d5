/*
 * Builds a form from a fault, checks its fields while it is open, and turns the widgets back into
 * a fault on request. The constructor keeps the starting fault in m_base and fills each widget
 * from it; fault() copies m_base and overwrites what the form can edit. The analog switch decides
 * which of two groups is visible, and fault() applies the same split when it reads the result.
 * Nothing here writes to a store, so the caller has to fetch fault() itself.
 */
#include "ui/screens/faults/fault_dialog.h"

#include "core/exchange/sheet_cells.h"
#include "core/model/ids.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A field under its caption; `checked` puts the field's reason line under it.
QLineEdit* field(QVBoxLayout* column, const QString& label, const QString& text, const char* name,
                 const std::function<QWidget*(QLineEdit*)>& checked = {}) {
  auto* caption = new QLabel(label);
  theme::setTextSize(caption, 12);
  theme::setTone(caption, QStringLiteral("dim"));
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QString::fromLatin1(name));
  auto* box = new QVBoxLayout;
  box->setSpacing(4);
  box->addWidget(caption);
  // The callback may wrap the edit in another widget, so its result goes into the layout while the
  // plain edit is what the caller gets back.
  box->addWidget(checked ? checked(edit) : edit);
  box->addStretch();  // side by side, a field with a reason line below keeps its neighbour's top
  column->addLayout(box);
  return edit;
}

QLabel* note(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  theme::setTextSize(label, 12);
  theme::setTone(label, QStringLiteral("dim"));
  return label;
}

QString limitText(const std::optional<double>& limit) {
  // A missing limit becomes an empty field, which fault() reads back as no limit, so opening and
  // saving leaves it missing.
  return limit ? sheet_cells::formatNumber(*limit) : QString();
}

}  // namespace

FaultDialog::FaultDialog(const std::optional<Fault>& fault, const TagDirectory* tags, QWidget* parent)
    : QDialog(parent), m_checks(new FieldChecks(this)) {
  if (fault) {
    // The whole fault is kept, not just the edited texts, so that members without a widget here,
    // such as the id and the mark, survive the edit.
    m_base = *fault;
  } else {
    m_base.id = newId(QStringLiteral("f_"));
  }
  QVBoxLayout* column = DialogFrame::begin(this, tr("Faults"));
  m_label = field(column, tr("Label"), m_base.label, "labelField");
  // Makes the check for a tag field. Both tag fields share it and differ only in whether the tag
  // is required: the fault's own tag is, the acknowledge tag is not.
  const auto tag = [this, tags](bool required) {
    return [this, tags, required](QLineEdit* edit) { return m_checks->addTag(edit, tags, required); };
  };
  m_tag = field(column, tr("Tag Name"), m_base.tag, "tagField", tag(true));
  theme::setMono(m_tag);
  m_category = field(column, tr("Category"), m_base.category, "categoryField");

  m_analog = new ToggleSwitch(tr("Analog limit alarm"));
  m_analog->setObjectName(QStringLiteral("analogSwitch"));
  m_analog->setChecked(m_base.analog);
  column->addWidget(m_analog);
  column->addWidget(note(tr("Trigger when the REAL value is below min or above max.")));

  // The limits sit in a widget of their own so that one setVisible() call hides captions, fields
  // and reason lines together.
  m_limits = new QWidget;
  auto* limits = new QHBoxLayout(m_limits);
  limits->setContentsMargins(0, 0, 0, 0);
  limits->setSpacing(10);
  auto* minColumn = new QVBoxLayout;
  // An empty limit is no limit.
  m_min = field(minColumn, QStringLiteral("Min"), limitText(m_base.min), "minField", [this](QLineEdit* edit) {
    return m_checks->add(edit, [](const QString& text) { return FieldRules::isNumber(text, true); });
  });
  auto* maxColumn = new QVBoxLayout;
  m_max = field(maxColumn, QStringLiteral("Max"), limitText(m_base.max), "maxField", [this](QLineEdit* edit) {
    return m_checks->add(edit, [this](const QString& text) {
      // The comparison runs only on text that passed as a number, so a mistyped maximum is
      // reported as such and not as too low. It reads m_min when the check runs, which is why the
      // minimum field has to be created first. With Min 10, a Max of 5 goes on to notBelow and is
      // judged against 10.
      const FieldVerdict numeric = FieldRules::isNumber(text, true);
      return numeric.isFine() ? FieldRules::notBelow(text, m_min->text(), QStringLiteral("Min")) : numeric;
    });
  });
  limits->addLayout(minColumn, 1);
  limits->addLayout(maxColumn, 1);
  column->addWidget(m_limits);

  m_invertedBox = new QWidget;
  auto* inverted = new QVBoxLayout(m_invertedBox);
  inverted->setContentsMargins(0, 0, 0, 0);
  m_inverted = new ToggleSwitch(tr("Inverted (fault when value = 0)"));
  m_inverted->setObjectName(QStringLiteral("invertedSwitch"));
  m_inverted->setChecked(m_base.inverted);
  inverted->addWidget(m_inverted);
  inverted->addWidget(
      note(tr("Active when the value is exactly 0 (e.g. a \"healthy\" bit that must stay 1).")));
  column->addWidget(m_invertedBox);

  auto* ack = new QHBoxLayout;
  ack->setSpacing(10);
  auto* ackTagColumn = new QVBoxLayout;
  m_ackTag = field(ackTagColumn, tr("Acknowledge tag (optional)"), m_base.ackTag, "ackTagField", tag(false));
  theme::setMono(m_ackTag);
  auto* ackValueColumn = new QVBoxLayout;
  m_ackValue = field(ackValueColumn, tr("Value"), QString::number(m_base.ackValue), "ackValueField",
                     [this](QLineEdit* edit) {
                       return m_checks->add(edit, [](const QString& text) {
                         return FieldRules::isWholeNumber(text, INT32_MIN, INT32_MAX, true);
                       });
                     });
  ack->addLayout(ackTagColumn, 3);
  ack->addLayout(ackValueColumn, 1);
  column->addLayout(ack);

  m_checks->guard(DialogFrame::addButtons(this, tr("Save"), tr("Cancel")));
  connect(m_analog, &ToggleSwitch::toggled, this, &FaultDialog::showKind);
  // The switch got its value before the signal was connected, so the first layout has to be set by
  // hand.
  showKind();
  setFixedWidth(theme::px(360));
}

// Swaps the two groups, then rechecks the fields and fits the height to what is left visible. It
// has to run after each change of the analog switch, or the checks would still reflect the other
// kind.
void FaultDialog::showKind() {
  m_limits->setVisible(m_analog->isChecked());
  m_invertedBox->setVisible(!m_analog->isChecked());
  m_checks->recheck();  // limits count only for an analog alarm
  adjustSize();
}

Fault FaultDialog::fault() const {
  Fault fault = m_base;
  fault.label = m_label->text();
  fault.tag = m_tag->text();
  fault.category = m_category->text();
  fault.analog = m_analog->isChecked();
  // The hidden group keeps what was entered, so switching back and forth loses nothing in the
  // form. The kind on show at the time of the call decides what counts: an inverted switch left on
  // is dropped for an analog fault, and limits left in the fields are dropped for a digital one.
  fault.inverted = !fault.analog && m_inverted->isChecked();
  fault.min = fault.analog ? sheet_cells::parseNumber(m_min->text()) : std::nullopt;
  fault.max = fault.analog ? sheet_cells::parseNumber(m_max->text()) : std::nullopt;
  // Trimming turns a tag of blanks into an empty one, which the fault list takes as having no
  // acknowledge tag and so shows no acknowledge buttons.
  fault.ackTag = m_ackTag->text().trimmed();
  fault.ackValue = sheet_cells::parseInteger(m_ackValue->text()).value_or(1);
  return fault;
}

}  // namespace velmora
