/*
 * Builds one row with a symbol, two texts, a refusal note and four buttons, and fills it from a
 * stored copy of one record. setRecord replaces that copy and redraws from it; retranslate redraws
 * the texts from the same copy in the current language. Clicks change nothing here: they leave as
 * signals, and the owner answers by reading record() and, where a value is refused, by calling
 * showRefusal.
 */
#include "ui/screens/hvac/hvac_card.h"

#include "core/panels/panel_rules.h"
#include "ui/cards/panel_parts.h"
#include "ui/screens/hvac/hvac_icons.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/spacing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

// The widgets start without a parent and get the card as theirs once their layout belongs to it.
HvacCard::HvacCard(QWidget* parent)
    : QFrame(parent),
      m_icon(new IconLabel(HvacIcons::iconName(HvacIcon::fan), theme::kCyan, 36)),
      m_label(new ElidedLabel),
      m_info(new QLabel),
      m_on(makeIconButton(QStringLiteral("power_settings_new"), theme::kGreenAccent, "onButton")),
      m_off(makeIconButton(QStringLiteral("power_off"), theme::kRedAccent, "offButton")),
      m_edit(makeIconButton(QStringLiteral("edit"), theme::kTextDim, "editButton")),
      m_delete(makeIconButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton")),
      m_refusal(panel_parts::note(QStringLiteral("refusal"), QStringLiteral("error"))) {
  setProperty("card", true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(spacing::kCardPadding);
  row->setSpacing(spacing::kIconGap);
  row->addWidget(m_icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::kLineGap);
  m_label->setObjectName(QStringLiteral("label"));
  theme::setTextSize(m_label, 16);
  theme::setBold(m_label);
  texts->addWidget(m_label);
  m_info->setObjectName(QStringLiteral("info"));
  m_info->setWordWrap(true);
  theme::setTextSize(m_info, 12);
  theme::setTone(m_info, QStringLiteral("dim"));
  texts->addWidget(m_info);
  texts->addWidget(m_refusal);
  row->addLayout(texts, 1);
  for (QToolButton* button : {m_on, m_off, m_edit, m_delete}) row->addWidget(button);

  connect(m_on, &QToolButton::clicked, this, [this] { Q_EMIT switchRequested(true); });
  connect(m_off, &QToolButton::clicked, this, [this] { Q_EMIT switchRequested(false); });
  connect(m_edit, &QToolButton::clicked, this, &HvacCard::editRequested);
  connect(m_delete, &QToolButton::clicked, this, &HvacCard::deleteRequested);
  // Comes last because it writes into the widgets set up above; the info line shows a default
  // record until setRecord runs.
  retranslate();
}

void HvacCard::setRecord(const HvacSymbol& record) {
  m_record = record;
  m_icon->setIcon(HvacIcons::iconName(record.icon));
  refreshTexts();
}

// Greys out the buttons, no more; HvacScreen asks for the role again in its own handlers.
void HvacCard::setProgrammer(bool programmer) {
  for (QToolButton* button : {m_on, m_off, m_edit, m_delete}) button->setEnabled(programmer);
}

void HvacCard::refreshTexts() {
  m_label->setFullText(m_record.label);
  // The five values go in with one arg() call, which replaces the markers in a single pass: a tag
  // named "A%2" is shown as it is, where chained calls would put the type name into it.
  m_info->setText(tr("%1  ·  %2  ·  %3  ·  ON / TRUE=%4 / OFF / FALSE=%5")
                      .arg(m_record.tag.isEmpty() ? QStringLiteral("—") : m_record.tag,
                           m_record.dataType.name(), HvacIcons::caption(m_record.icon),
                           panels::plainNumber(m_record.onValue), panels::plainNumber(m_record.offValue)));
}

void HvacCard::showRefusal(const QString& reason) {
  panel_parts::setNote(m_refusal, reason);
}

void HvacCard::retranslate() {
  m_on->setToolTip(tr("Write ON"));
  m_off->setToolTip(tr("Write OFF"));
  m_edit->setToolTip(tr("Edit"));
  m_delete->setToolTip(tr("Delete"));
  refreshTexts();
}

}  // namespace velmora
