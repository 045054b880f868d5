/*
 * Keeps three numberings in step: a button's index in m_buttons, its value's index in m_values and
 * its id in the button group. A click arrives as an id and leaves through chosen() as the value at
 * that index; setValue() goes the other way, from a value to the button to check.
 */
#include "ui/widgets/segmented_choice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace velmora {

namespace {

// Scale factors come back from the store as doubles; compare them with a tolerance.
bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
    return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
  return a == b;
}

}  // namespace

SegmentedChoice::SegmentedChoice(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_group->setExclusive(true);
  // idClicked comes from clicks, not from setChecked(), so setValue() does not set off chosen().
  connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT chosen(m_values.value(id)); });
}

QToolButton* SegmentedChoice::addOption(const QVariant& value, const QString& text) {
  auto* button = new QToolButton;
  button->setCheckable(true);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setCursor(Qt::PointingHandCursor);
  button->setProperty("segmented", true);
  // The size before the append is the index the button is about to get: 0 for the first option.
  m_group->addButton(button, int(m_buttons.size()));
  m_buttons.append(button);
  m_values.append(value);
  layout()->addWidget(button);
  updateSegments();
  return button;
}

void SegmentedChoice::setOptionText(int index, const QString& text) {
  if (QToolButton* b = button(index)) b->setText(text);
}

void SegmentedChoice::setValue(const QVariant& value) {
  int found = -1;
  for (int i = 0; i < m_values.size(); ++i)
    if (sameValue(m_values[i], value)) found = i;
  if (found >= 0) {
    m_buttons[found]->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  m_group->setExclusive(false);
  for (QToolButton* b : m_buttons) b->setChecked(false);
  m_group->setExclusive(true);
}

QVariant SegmentedChoice::value() const {
  const int id = m_group->checkedId();
  // The group gives -1 while no button is checked.
  return id >= 0 ? m_values.value(id) : QVariant();
}

void SegmentedChoice::updateSegments() {
  // The style sheet rounds the outer corners of the first and last segment only.
  for (int i = 0; i < m_buttons.size(); ++i) {
    const char* place = m_buttons.size() == 1       ? "only"
                        : i == 0                    ? "first"
                        : i == m_buttons.size() - 1 ? "last"
                                                    : "middle";
    m_buttons[i]->setProperty("segment", place);
    // Qt does not apply property selectors again by itself when a property changes. A third option
    // turns the second button from "last" into "middle", so every button is polished anew.
    m_buttons[i]->style()->unpolish(m_buttons[i]);
    m_buttons[i]->style()->polish(m_buttons[i]);
  }
}

}  // namespace velmora
