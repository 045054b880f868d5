/*
 * Turns the state of an HMI screen into one icon, one colour and one line of text. setState picks
 * the case in a fixed order, edit mode before connected before disconnected, and then touches only
 * the parts that differ from what is shown. m_colour remembers the colour the style sheet was last
 * built with.
 */
#include "ui/screens/hmi/hmi_status_bar.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/read_failure.h"
#include "ui/widgets/spacing.h"

#include <QHBoxLayout>
#include <QLabel>

namespace velmora {

HmiStatusBar::HmiStatusBar(QWidget* parent)
    : QFrame(parent), m_icon(new IconLabel(QStringLiteral("circle"), theme::kText, 16)), m_text(new QLabel) {
  setObjectName(QStringLiteral("hmiStatusBar"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(14, 7, 14, 7);
  line->setSpacing(spacing::kGap);
  line->addWidget(m_icon, 0, Qt::AlignVCenter);
  m_text->setObjectName(QStringLiteral("hmiStatusText"));
  m_text->setWordWrap(true);
  theme::setTextSize(m_text, 12);
  line->addWidget(m_text, 1);
}

void HmiStatusBar::setState(bool editMode, bool connected, std::optional<qint64> lastBatchMs, bool slowPath,
                            int unreadable) {
  QString icon;
  QColor colour;
  QString text;
  if (editMode) {
    icon = QStringLiteral("edit");
    colour = theme::kAmberAccent;
    text = tr("Edit mode — tap to edit, drag to re-arrange.");
  } else if (connected) {
    icon = QStringLiteral("circle");
    colour = theme::kGreenAccent;
    text = tr("Live — values from the controller");
    // Tests whether a time is present, not its size, so a cycle of 0 ms is shown too. With 42 ms,
    // the slow path and 2 unreadable elements, the parts line up as "42 ms", "slow path" and "2
    // cannot be read".
    if (lastBatchMs) text += QStringLiteral("  ·  %1 ms").arg(*lastBatchMs);
    if (slowPath) text += QStringLiteral("  ·  ") + tr("slow path");
    if (unreadable > 0) {
      // The link lives, but not every element shows a value from it.
      icon = QStringLiteral("error_outline");
      colour = read_failure::colour();
      text += QStringLiteral("  ·  ") + tr("%1 cannot be read").arg(unreadable);
    }
  } else {
    icon = QStringLiteral("link_off");
    colour = theme::kOrangeAccent;
    text = tr("Connect first (set IP & slot under Connection).");
  }
  // Text and icon are handled before the early return below, because they can change while the
  // colour stays, as when 42 ms becomes 45 ms. m_colour starts invalid, so the first call gets
  // through to the style sheet.
  if (m_text->text() != text) m_text->setText(text);
  if (icon != m_icon->iconName()) m_icon->setIcon(icon);
  if (colour == m_colour) return;
  m_colour = colour;
  m_icon->setColour(colour);
  // The style sheet changes with the situation only, not with every cycle time.
  setStyleSheet(
      QStringLiteral("#hmiStatusBar { background: rgba(%1,%2,%3,0.12); } #hmiStatusText { color: %4; }")
          .arg(colour.red())
          .arg(colour.green())
          .arg(colour.blue())
          .arg(colour.name()));
}

QString HmiStatusBar::text() const {
  return m_text->text();
}

}  // namespace velmora
