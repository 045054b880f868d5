/*
 * Makes the small widgets the cards share and puts readings and notes on them. The functions keep
 * no state: what a label shows now is read back from the label itself and compared, so callers may
 * repeat a call on each poll.
 */
#include "ui/cards/panel_parts.h"

#include "ui/theme/theme.h"
#include "ui/widgets/read_failure.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora::panel_parts {

QLineEdit* valueField(const QString& name, int width) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setFixedWidth(theme::px(width));
  field->setAlignment(Qt::AlignRight);
  return field;
}

QLabel* note(const QString& name, const QString& tone) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  theme::setTextSize(label, 12);
  theme::setTone(label, tone);
  // Hidden explicitly, so that showing the card does not bring up an empty line; setNote() shows
  // it once there is text.
  label->hide();
  return label;
}

void setNote(QLabel* note, const QString& text) {
  if (note->text() != text) note->setText(text);
  note->setVisible(!text.isEmpty());
}

void showReading(QLabel* label, const QString& tag, const PlcReading& reading,
                 const std::function<QString(const PlcValue&)>& text) {
  // Only what changed is set: a poll of unchanged values costs no relayout.
  const QString shown = reading.value ? text(*reading.value) : read_failure::text();
  const QString tip = reading.value ? QString() : read_failure::tip(tag, reading.failure);
  // A good reading gives an empty style and tip, which clears what an earlier failure left.
  // HexArgb keeps the colour's alpha, which plain name() would drop.
  const QString style = reading.value
                            ? QString()
                            : QStringLiteral("color: %1;").arg(read_failure::colour().name(QColor::HexArgb));
  if (label->text() != shown) label->setText(shown);
  if (label->toolTip() != tip) label->setToolTip(tip);
  if (label->styleSheet() != style) label->setStyleSheet(style);
}

// Clears the tip and colour too, or a label that last showed a failure would keep its look.
void showUnread(QLabel* label, const QString& text) {
  label->setText(text);
  label->setToolTip({});
  label->setStyleSheet({});
}

}  // namespace velmora::panel_parts
