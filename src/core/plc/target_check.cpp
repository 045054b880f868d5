/*
 * Tests the parts of a connection target and gives a translated reason for the first one that
 * cannot be used. The characters of the address decide whether the IPv4 or the host name rule
 * applies; port and slot are plain range checks.
 */
#include "core/plc/target_check.h"

#include <QStringList>

namespace velmora {

namespace {

// Signs are not considered here, since the caller passes texts of digits and dots alone.
bool isDottedQuad(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& part : parts) {
    bool ok = false;
    // toInt() must run before `ok` is tested, and the left-to-right order of || ensures that.
    if (part.isEmpty() || part.size() > 3 || part.toInt(&ok) > 255 || !ok) return false;
  }
  return true;
}

bool isHostLabel(const QString& label) {
  if (label.isEmpty() || label.size() > 63) return false;
  if (label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-'))) return false;
  for (const QChar c : label) {
    // isLetterOrNumber() also accepts letters of other scripts, so the ASCII test is what refuses
    // "ü".
    const bool ascii = c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-'));
    if (!ascii) return false;
  }
  return true;
}

bool isHostName(const QString& text) {
  QString name = text;
  // One dot is removed at most: "plc.." becomes "plc.", whose empty last label is then refused.
  if (name.endsWith(QLatin1Char('.'))) name.chop(1);  // a fully qualified name may end in a dot
  if (name.isEmpty() || name.size() > 253) return false;
  const QStringList labels = name.split(QLatin1Char('.'));
  for (const QString& label : labels)
    if (!isHostLabel(label)) return false;
  return true;
}

bool onlyDigitsAndDots(const QString& text) {
  for (const QChar c : text)
    if (!(c.isDigit() || c == QLatin1Char('.'))) return false;
  return true;
}

}  // namespace

std::optional<QString> TargetCheck::addressProblem(const QString& address) {
  // Trimming serves this emptiness test only; an address with a space at either end fails the
  // rules below.
  if (address.trimmed().isEmpty()) return tr("Enter the controller's IP address or host name.");
  // "1.2.3" would pass as a host name, because labels may be all digits; choosing the rule by
  // characters refuses it as an incomplete IPv4 address.
  const bool valid = onlyDigitsAndDots(address) ? isDottedQuad(address) : isHostName(address);
  if (valid) return std::nullopt;
  return tr("\"%1\" is neither an IPv4 address (four numbers 0–255) nor a host name.").arg(address);
}

std::optional<QString> TargetCheck::portProblem(qint64 port) {
  if (port >= kMinPort && port <= kMaxPort) return std::nullopt;
  return tr("Port %1 is outside %2–%3.").arg(port).arg(kMinPort).arg(kMaxPort);
}

std::optional<QString> TargetCheck::slotProblem(qint64 slot) {
  if (slot >= kMinSlot && slot <= kMaxSlot) return std::nullopt;
  return tr("Slot %1 is outside %2–%3.").arg(slot).arg(kMinSlot).arg(kMaxSlot);
}

std::optional<QString> TargetCheck::problem(const PlcConfig& target) {
  if (auto address = addressProblem(target.ip)) return address;
  if (auto port = portProblem(target.port)) return port;
  return slotProblem(target.slot);
}

}  // namespace velmora
