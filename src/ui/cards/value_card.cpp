/*
 * Lays out the frame of a value card and turns its clicks into signals, leaving the writing,
 * editing and deleting to whoever connects them. The subclass fills it through showTexts() and
 * showRights() and calls retranslateFrame() for the fixed captions, which the constructor does not
 * set. The right to write is remembered in m_mayWrite, since both showRights() and
 * retranslateFrame() need it for the tool tips.
 */
#include "ui/cards/value_card.h"

#include "ui/cards/panel_parts.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/spacing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

ValueCard::ValueCard(QWidget* parent)
    : QFrame(parent),
      m_column(new QVBoxLayout(this)),
      m_titleLine(new QHBoxLayout),
      m_valueLine(new QHBoxLayout),
      m_name(new ElidedLabel),
      m_type(new QLabel),
      m_edit(makeIconButton(QStringLiteral("edit"), theme::kTextDim, "editButton")),
      m_delete(makeIconButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton")),
      m_tag(new ElidedLabel),
      m_value(new QLabel),
      m_field(panel_parts::valueField(QStringLiteral("valueField"), 110)),
      m_write(new QPushButton),
      m_refusal(panel_parts::note(QStringLiteral("refusal"), QStringLiteral("error"))) {
  setProperty("card", true);
  m_column->setContentsMargins(spacing::kCardPadding);
  m_column->setSpacing(spacing::kLineGap * 2);

  m_titleLine->setSpacing(spacing::kCardGap);
  m_name->setObjectName(QStringLiteral("name"));
  theme::setBold(m_name);
  // The name takes the spare width of the line, which pushes the type and the buttons to the right
  // edge.
  m_titleLine->addWidget(m_name, 1);
  m_type->setObjectName(QStringLiteral("type"));
  theme::setTone(m_type, QStringLiteral("dim"));
  m_titleLine->addWidget(m_type);
  m_titleLine->addWidget(m_edit);
  m_titleLine->addWidget(m_delete);
  m_column->addLayout(m_titleLine);

  m_tag->setObjectName(QStringLiteral("tag"));
  theme::setTextSize(m_tag, 12);
  theme::setTone(m_tag, QStringLiteral("dim"));
  theme::setMono(m_tag);
  m_column->addWidget(m_tag);

  m_valueLine->setSpacing(spacing::kCardGap);
  m_value->setObjectName(QStringLiteral("value"));
  theme::setBold(m_value);
  m_valueLine->addWidget(m_value);
  m_valueLine->addStretch();
  m_valueLine->addWidget(m_field);
  m_write->setObjectName(QStringLiteral("writeButton"));
  m_write->setIcon(Icons::icon(QStringLiteral("send"), theme::kPrimary));
  m_valueLine->addWidget(m_write);
  m_column->addLayout(m_valueLine);
  // The card's whole width, so that a long reason wraps instead of being cut.
  m_refusal->setAlignment(Qt::AlignRight | Qt::AlignTop);
  m_column->addWidget(m_refusal);

  connect(m_write, &QPushButton::clicked, this, &ValueCard::writeRequested);
  // Return stands for a click on Write, but the field can be enabled while the button is not, so
  // the button's state is checked here to keep both ways in step.
  connect(m_field, &QLineEdit::returnPressed, this, [this] {
    if (m_write->isEnabled()) Q_EMIT writeRequested();
  });
  // textEdited fires for the user's typing and not for setText(), so filling the field from code
  // leaves a shown reason standing.
  connect(m_field, &QLineEdit::textEdited, this, [this] { showRefusal({}); });
  connect(m_edit, &QToolButton::clicked, this, &ValueCard::editRequested);
  connect(m_delete, &QToolButton::clicked, this, &ValueCard::deleteRequested);
}

void ValueCard::showRefusal(const QString& reason) {
  panel_parts::setNote(m_refusal, reason);
}

// The name and the tag go in through setFullText(), since their labels are ElidedLabels and take
// the uncut text.
void ValueCard::showTexts(const QString& name, const QString& type, const QString& tag) {
  m_name->setFullText(name);
  m_type->setText(type);
  m_tag->setFullText(tag.isEmpty() ? QStringLiteral("—") : tag);
}

// With mayWrite true and canWrite false, the field accepts typing but Write is off and Return does
// nothing. With mayWrite false both are off, whatever canWrite says.
void ValueCard::showRights(bool programmer, bool mayWrite, bool canWrite) {
  m_edit->setVisible(programmer);
  m_delete->setVisible(programmer);
  m_field->setEnabled(mayWrite);
  m_write->setEnabled(mayWrite && canWrite);
  m_mayWrite = mayWrite;
  // Must follow the assignment of m_mayWrite, which it reads; before it, the tips would explain
  // the previous state.
  showWhyNot();
}

// A field that is off for the user says why on hover.
void ValueCard::showWhyNot() {
  // An empty text removes the tip, so one left from a time without the right goes away when the
  // right returns. A button that is off because of canWrite alone gets no explanation here.
  const QString why = m_mayWrite ? QString() : tr("Technicians may not write this value");
  m_field->setToolTip(why);
  m_write->setToolTip(why);
}

// Renews the frame's own captions only; the name, type, tag, value and any shown refusal keep
// their text until they are set again. The tips of the field and Write come from showWhyNot(), so
// they are renewed to match the current right.
void ValueCard::retranslateFrame() {
  m_field->setPlaceholderText(tr("Value"));
  m_write->setText(tr("Write"));
  m_edit->setToolTip(tr("Edit"));
  m_delete->setToolTip(tr("Delete"));
  showWhyNot();
}

}  // namespace velmora
