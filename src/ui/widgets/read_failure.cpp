#include "ui/widgets/read_failure.h"

#include "ui/theme/theme.h"

#include <QCoreApplication>

namespace velmora::read_failure {

QString text() {
  return QCoreApplication::translate("velmora::ReadFailure", "cannot read");
}

QString tip(const QString& tag, const QString& reason) {
  if (reason.isEmpty()) return QCoreApplication::translate("velmora::ReadFailure", "Cannot read %1").arg(tag);
  return QCoreApplication::translate("velmora::ReadFailure", "Cannot read %1: %2").arg(tag, reason);
}

QColor colour() {
  return theme::kOrangeAccent;
}

}  // namespace velmora::read_failure
