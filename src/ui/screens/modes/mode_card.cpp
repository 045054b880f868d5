/*
 * Shows one mode selector and reports clicks as signals, without writing to the controller itself.
 * The owner hands in the record, the access rights and the readings; each is kept in a member, and
 * refreshTexts() and refreshButtons() work out the display from them. Buttons are built anew only
 * when the mode list changes or there are none, so a poll merely updates the existing ones.
 */
#include "ui/screens/modes/mode_card.h"

#include "core/panels/panel_rules.h"
#include "ui/cards/panel_parts.h"
#include "ui/screens/modes/mode_button.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/spacing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kUnread = QStringLiteral("(--)");

}  // namespace

ModeCard::ModeCard(QWidget* parent)
    : QFrame(parent),
      m_label(new ElidedLabel),
      m_active(new QLabel),
      m_value(new QLabel(kUnread)),
      m_edit(makeIconButton(QStringLiteral("edit"), theme::kTextDim, "editButton")),
      m_delete(makeIconButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton")),
      m_tag(new ElidedLabel),
      m_buttonColumn(new QVBoxLayout),
      m_refusal(panel_parts::note(QStringLiteral("refusal"), QStringLiteral("error"))) {
  setProperty("card", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(spacing::kCardPadding);
  column->setSpacing(spacing::kLineGap * 2);

  auto* title = new QHBoxLayout;
  title->setSpacing(spacing::kCardGap);
  m_label->setObjectName(QStringLiteral("label"));
  theme::setTextSize(m_label, 16);
  theme::setBold(m_label);
  title->addWidget(m_label, 1);
  m_active->setObjectName(QStringLiteral("activeMode"));
  theme::setBold(m_active);
  theme::setTone(m_active, QStringLiteral("accent"));
  title->addWidget(m_active);
  m_value->setObjectName(QStringLiteral("value"));
  theme::setTone(m_value, QStringLiteral("dim"));
  title->addWidget(m_value);
  title->addWidget(m_edit);
  title->addWidget(m_delete);
  column->addLayout(title);

  m_tag->setObjectName(QStringLiteral("tag"));
  theme::setTextSize(m_tag, 12);
  theme::setTone(m_tag, QStringLiteral("dim"));
  column->addWidget(m_tag);
  column->addSpacing(spacing::kGap);
  m_buttonColumn->setSpacing(spacing::kGap);
  column->addLayout(m_buttonColumn);
  column->addWidget(m_refusal);

  connect(m_edit, &QToolButton::clicked, this, &ModeCard::editRequested);
  connect(m_delete, &QToolButton::clicked, this, &ModeCard::deleteRequested);
  retranslate();
}

void ModeCard::setRecord(const ModeTag& record) {
  // The test for buttons lets a first record through even if it equals the empty one the card
  // starts with; otherwise its buttons would never be built.
  if (record == m_record && !m_buttons.isEmpty()) return;
  // A reading belongs to one tag and type, so it is dropped when either changes. After a change of
  // label or modes alone it stays, and the active mode is worked out from it again.
  if (record.tag != m_record.tag || record.dataType != m_record.dataType) {
    m_reading.reset();
    panel_parts::showUnread(m_value, kUnread);
  }
  // Has to be worked out before m_record is overwritten, since it compares the old list with the
  // new one.
  const bool modesChanged = record.modes != m_record.modes || m_buttons.isEmpty();
  m_record = record;
  if (modesChanged) rebuildButtons();
  refreshTexts();
  refreshButtons();
}

// Each button's click handler holds its index in m_record.modes. That index stays right because
// setRecord() rebuilds the buttons whenever the list differs.
void ModeCard::rebuildButtons() {
  qDeleteAll(m_buttons);
  m_buttons.clear();
  for (int i = 0; i < m_record.modes.size(); ++i) {
    const ModeOption& mode = m_record.modes[i];
    auto* button = new ModeButton(QStringLiteral("%1  (%2)").arg(mode.label, panels::plainNumber(mode.value)),
                                  theme::modeColour(i));
    button->setObjectName(QStringLiteral("mode%1").arg(i));
    // Starts disabled; refreshButtons(), which setRecord() calls next, decides whether it may be
    // pressed.
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this, i] { Q_EMIT modeChosen(i); });
    m_buttonColumn->addWidget(button);
    m_buttons.append(button);
  }
}

// Editing and deleting need a programmer but no connection, so only the mode buttons depend on
// both.
void ModeCard::setAccess(bool programmer, bool connected) {
  m_programmer = programmer;
  m_connected = connected;
  m_edit->setEnabled(programmer);
  m_delete->setEnabled(programmer);
  refreshButtons();
}

std::optional<int> ModeCard::activeMode() const {
  return panels::activeMode(m_record, m_reading);
}

void ModeCard::showReading(const PlcReading& reading) {
  // Stored before the two refreshes, as both derive the active mode from it.
  m_reading = reading.value;
  panel_parts::showReading(m_value, m_record.tag, reading, [](const PlcValue& value) {
    return QStringLiteral("(%1)").arg(panels::plainNumber(value));
  });
  refreshTexts();
  refreshButtons();
}

void ModeCard::refreshTexts() {
  m_label->setFullText(m_record.label);
  m_tag->setFullText(
      tr("Tag Name: %1  ·  %2")
          .arg(m_record.tag.isEmpty() ? QStringLiteral("—") : m_record.tag, m_record.dataType.name()));
  // The index is worked out from the current record on each call and not kept, so it cannot point
  // into a mode list that has since been replaced.
  const std::optional<int> active = activeMode();
  const QString activeText = active ? m_record.modes[*active].label : QStringLiteral("---");
  if (m_active->text() != activeText) m_active->setText(activeText);
}

void ModeCard::refreshButtons() {
  // Without a connection or a tag there is nothing to write to. Beyond that a programmer may
  // always switch, a technician only if the record allows it.
  const bool enabled =
      m_connected && !m_record.tag.isEmpty() && (m_programmer || m_record.technicianWritable);
  const std::optional<int> active = activeMode();
  for (int i = 0; i < m_buttons.size(); ++i) {
    m_buttons[i]->setEnabled(enabled);
    // An empty optional equals no index, so with no active mode this clears the mark on every
    // button.
    m_buttons[i]->setActive(active == i);
  }
}

void ModeCard::showRefusal(const QString& reason) {
  panel_parts::setNote(m_refusal, reason);
}

void ModeCard::retranslate() {
  m_edit->setToolTip(tr("Edit"));
  m_delete->setToolTip(tr("Delete"));
  refreshTexts();
}

}  // namespace velmora
