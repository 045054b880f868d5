/*
 * Builds the form for one element and keeps three things in step: the input widgets, the working
 * copy m_form and the preview. The constructor creates the fields from the given form, ties the
 * checks to the buttons and runs refreshFields once. From then on an edit in a box or text field
 * goes one way: takeFields copies the widgets into m_form, the handler adds its own choice, and
 * refreshFields sets boxes, visibility, preview and checks from m_form. The dialog saves nothing
 * itself; the result is read through form().
 */
#include "ui/screens/hmi/hmi_element_dialog.h"

#include "core/hmi/hmi_symbols.h"
#include "ui/symbols/hmi_symbol_view.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/toggle_switch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kWidth = 400;
constexpr int kPreviewHeight = 74;

// The circle is inset by one pixel on each side so that its smoothed edge is not cut off: at a
// size of 14 it spans 1 to 13.
QIcon dot(const QColor& colour) {
  const int size = theme::px(14);
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  return QIcon(pixmap);
}

// colorOf takes a whole element, so a sample that carries nothing but the key stands in for one.
quint32 paletteColour(const QString& key) {
  HmiWidget sample;
  sample.color = key;
  return HmiSymbols::colorOf(sample);
}

// A field under its label.
QWidget* labelled(const QString& text, QWidget* field, QLabel** label = nullptr) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  QLabel* caption = DialogFrame::caption(text);
  column->addWidget(caption);
  column->addWidget(field);
  // Only a caller that changes the caption later asks for it, as buildFields does for the tag
  // field.
  if (label) *label = caption;
  return box;
}

// Equal stretch lets the parts share the row evenly, whether there are two or three.
QWidget* row(const QList<QWidget*>& parts) {
  auto* box = new QWidget;
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  for (QWidget* part : parts) line->addWidget(part, 1, Qt::AlignTop);  // a reason line grows one field
  return box;
}

// Narrow enough to share a row: the texts are short, the longest kind label is cut.
QComboBox* comboBox(const QString& name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(6);
  return box;
}

QLineEdit* edit(const QString& name, const QString& text) {
  auto* field = new QLineEdit(text);
  field->setObjectName(name);
  return field;
}

}  // namespace

// m_form is a copy, so Cancel leaves the caller's form as it was. refreshFields must come last,
// because it touches nearly every widget buildFields creates.
HmiElementDialog::HmiElementDialog(const hmi::ElementForm& form, bool isNew, const TagDirectory* tags,
                                   QWidget* parent)
    : QDialog(parent), m_form(form), m_checks(new FieldChecks(this)), m_tags(tags) {
  QVBoxLayout* column = DialogFrame::begin(this, isNew ? tr("Add element") : tr("Edit element"));
  column->addWidget(buildFields());
  m_checks->guard(DialogFrame::addButtons(this, tr("Save"), tr("Cancel")));
  setFixedWidth(theme::px(kWidth));
  refreshFields();
}

QWidget* HmiElementDialog::buildFields() {
  auto* content = new QWidget;
  auto* fields = new QVBoxLayout(content);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->setSpacing(12);

  m_preview = new HmiSymbolView;
  m_preview->setObjectName(QStringLiteral("elementPreview"));
  m_preview->setFixedHeight(kPreviewHeight);
  fields->addWidget(m_preview);

  m_kind = comboBox(QStringLiteral("kindBox"));
  // Relies on the kinds being numbered from 0 without gaps: the loop index becomes the kind and
  // the item's position, and setCurrentIndex below uses the kind as a position again.
  for (size_t i = 0; i < EnumNames<HmiWidgetKind>::names.size(); ++i) {
    const auto kind = HmiWidgetKind(i);
    m_kind->addItem(
        Icons::icon(HmiSymbols::chooserIcon(kind), QColor::fromRgba(HmiSymbols::defaultColor(kind))),
        hmiWidgetKindLabel(kind), int(i));
  }
  m_kind->setCurrentIndex(int(m_form.kind));
  // "Symbol", "Name", "Min" and "Max" read the same in both languages.
  fields->addWidget(labelled(QStringLiteral("Symbol"), m_kind));
  m_label = edit(QStringLiteral("labelField"), m_form.label);
  fields->addWidget(labelled(QStringLiteral("Name"), m_label));

  m_tag = edit(QStringLiteral("tagField"), m_form.tag);
  theme::setMono(m_tag);
  // The caption starts empty, since refreshFields picks its text by kind and data type. The field
  // is made before the data type row, whose check needs m_tag, but is added to the layout after
  // it.
  QWidget* tagBox = labelled(QString(), m_checks->addTag(m_tag, m_tags), &m_tagLabel);
  m_dataType = comboBox(QStringLiteral("dataTypeBox"));
  for (const DataType type : enumValues<DataType>()) m_dataType->addItem(enumName(type));
  m_colour = comboBox(QStringLiteral("colourBox"));
  fillColours();
  fields->addWidget(row({labelled(tr("Data type"), m_checks->addTypeOf(m_dataType, m_tag, m_tags)),
                         labelled(tr("Colour"), m_colour)}));
  fields->addWidget(tagBox);
  m_tag2 = edit(QStringLiteral("tag2Field"), m_form.tag2);
  m_tag3 = edit(QStringLiteral("tag3Field"), m_form.tag3);
  theme::setMono(m_tag2);
  theme::setMono(m_tag3);
  // One container for both fields lets a single setVisible hide them together with their captions.
  m_lampTags = new QWidget;
  auto* lampTags = new QVBoxLayout(m_lampTags);
  lampTags->setContentsMargins(0, 0, 0, 0);
  lampTags->setSpacing(12);
  lampTags->addWidget(labelled(tr("Tag yellow"), m_checks->addTag(m_tag2, m_tags, false)));
  lampTags->addWidget(labelled(tr("Tag green"), m_checks->addTag(m_tag3, m_tags, false)));
  fields->addWidget(m_lampTags);

  m_hint = new QLabel(tr("Integer traffic light: 0 = dark, 1 = red, 2 = yellow, 3 = green"));
  m_hint->setObjectName(QStringLiteral("integerHint"));
  m_hint->setWordWrap(true);
  theme::setTextSize(m_hint, 12);
  theme::setTone(m_hint, QStringLiteral("dim"));
  fields->addWidget(m_hint);

  m_on = edit(QStringLiteral("onField"), m_form.onText);
  m_off = edit(QStringLiteral("offField"), m_form.offText);
  const auto number = [](const QString& text) { return FieldRules::isNumber(text); };
  m_onOff = row({labelled(tr("ON value"), m_checks->add(m_on, number)),
                 labelled(tr("OFF value"), m_checks->add(m_off, number))});
  fields->addWidget(m_onOff);
  m_min = edit(QStringLiteral("minField"), m_form.minText);
  m_max = edit(QStringLiteral("maxField"), m_form.maxText);
  m_unit = edit(QStringLiteral("unitField"), m_form.unit);
  // The number check runs first, so notBelow only sees a numeric Max: "abc" fails as a number,
  // while "5" under a Min of "10" reaches the comparison. Min is read when the check runs, so
  // editing Min also changes the verdict on Max at the next recheck.
  const auto max = [this](const QString& text) {
    const FieldVerdict numeric = FieldRules::isNumber(text);
    return numeric.isFine() ? FieldRules::notBelow(text, m_min->text(), QStringLiteral("Min")) : numeric;
  };
  m_range = row({labelled(QStringLiteral("Min"), m_checks->add(m_min, number)),
                 labelled(QStringLiteral("Max"), m_checks->add(m_max, max)), labelled(tr("Unit"), m_unit)});
  fields->addWidget(m_range);

  m_technician = new ToggleSwitch(tr("Technician may operate"));
  m_technician->setObjectName(QStringLiteral("technicianBox"));
  m_technician->setChecked(m_form.technicianWritable);
  fields->addWidget(m_technician);
  fields->addStretch();

  // Connected only after the boxes are filled: adding the first item to an empty box already
  // changes its index, and the handlers would then overwrite m_form with first entries. takeFields
  // runs before chooseKind so that the new kind is applied to the texts as typed.
  connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_filling) return;
    takeFields();
    m_form.chooseKind(HmiWidgetKind(m_kind->itemData(index).toInt()));
    refreshFields();
  });
  // Data type and colour are taken only when chosen, so a stored value the lists lack stays.
  connect(m_dataType, &QComboBox::currentIndexChanged, this, [this] {
    if (m_filling) return;
    takeFields();
    // The items were added in the order of enumValues, so the position in the box is also the
    // position in that list.
    m_form.dataType = enumValues<DataType>()[std::size_t(m_dataType->currentIndex())];
    refreshFields();
  });
  connect(m_colour, &QComboBox::currentIndexChanged, this, [this] {
    if (m_filling) return;
    takeFields();
    m_form.color = m_colour->currentData().toString();
    refreshFields();
  });
  // textEdited fires for the user's typing but not for setText, so these handlers need no
  // m_filling test.
  for (QLineEdit* field : {m_label, m_tag, m_tag2, m_tag3, m_on, m_off, m_min, m_max, m_unit})
    connect(field, &QLineEdit::textEdited, this, [this] {
      takeFields();
      refreshFields();
    });
  connect(m_technician, &ToggleSwitch::toggled, this, [this](bool on) { m_form.technicianWritable = on; });
  return content;
}

void HmiElementDialog::fillColours() {
  // The empty key must stay at index 0: refreshFields falls back to it for unknown keys and gives
  // it its icon there, as its colour depends on the kind.
  m_colour->addItem(QIcon(), HmiSymbols::paletteLabel(QString()), QString());
  for (const QString& key : HmiSymbols::paletteKeys())
    m_colour->addItem(dot(QColor::fromRgba(paletteColour(key))), HmiSymbols::paletteLabel(key), key);
}

// Copies the texts untrimmed and unchecked, hidden fields included. The three boxes are left out,
// because their handlers set those values after this call.
void HmiElementDialog::takeFields() {
  m_form.label = m_label->text();
  m_form.tag = m_tag->text();
  m_form.tag2 = m_tag2->text();
  m_form.tag3 = m_tag3->text();
  m_form.onText = m_on->text();
  m_form.offText = m_off->text();
  m_form.minText = m_min->text();
  m_form.maxText = m_max->text();
  m_form.unit = m_unit->text();
  m_form.technicianWritable = m_technician->isChecked();
}

// Does not write to the line edits, so the cursor stays where the user is typing.
void HmiElementDialog::refreshFields() {
  // setCurrentIndex signals at once. Without this flag a handler would run in the middle of the
  // update, call refreshFields again and replace an unknown data type in m_form with the boolean
  // shown for it.
  m_filling = true;
  m_kind->setCurrentIndex(m_kind->findData(int(m_form.kind)));
  m_dataType->setCurrentIndex(int(m_form.dataType.known().value_or(DataType::boolean)));
  // An unknown colour key is the kind's default, like the symbol draws it.
  m_colour->setCurrentIndex(std::max(0, m_colour->findData(m_form.color)));
  m_colour->setItemIcon(0, dot(QColor::fromRgba(HmiSymbols::defaultColor(m_form.kind))));
  m_filling = false;

  m_tagLabel->setText(m_form.boolTrafficLight() ? tr("Tag red") : tr("Variable / tag"));
  m_lampTags->setVisible(m_form.showsLampTags());
  m_hint->setVisible(m_form.showsIntegerHint());
  m_onOff->setVisible(m_form.showsOnOff());
  m_range->setVisible(m_form.showsRange());
  m_preview->setState(m_form.previewWidget(), m_form.previewValue(), m_form.previewLamps(), true);
  m_checks->recheck();  // a field the kind hides is not checked
}

}  // namespace velmora
