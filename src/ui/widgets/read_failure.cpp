/*
 * Builds the wording and the colour of a value that could not be read; textWithReason() extends
 * text() and colourLabel() takes its colour from colour(), so each has one source.
 */
#include "ui/widgets/read_failure.h"

#include "ui/theme/theme.h"

#include <QCoreApplication>
#include <QLabel>

namespace velmora::read_failure {

QString text() {
  return QCoreApplication::translate("velmora::ReadFailure", "cannot read");
}

QString tip(const QString& tag, const QString& reason) {
  if (reason.isEmpty()) return QCoreApplication::translate("velmora::ReadFailure", "Cannot read %1").arg(tag);
  // Both places are filled in one pass, so a "%1" inside the tag stays as it is.
  return QCoreApplication::translate("velmora::ReadFailure", "Cannot read %1: %2").arg(tag, reason);
}

QColor colour() {
  return theme::kOrangeAccent;
}

QString textWithReason(const QString& reason) {
  return reason.isEmpty() ? text() : text() + QStringLiteral(": ") + reason;
}

void colourLabel(QLabel* label, bool failed) {
  const QString look = failed ? QStringLiteral("color: %1;").arg(colour().name()) : QString();
  if (label->styleSheet() != look) label->setStyleSheet(look);
}

}  // namespace velmora::read_failure
