/*
 * Builds the attribute strings that libplctag opens a tag, a tag listing or a structure template
 * with. All three start from the same prefix, which ends in "name=", so the caller's name follows
 * directly. Names given as text pass tagNameProblem() first, and a refused one yields no string at
 * all.
 */
#include "core/plc/tag_attributes.h"

#include <QCoreApplication>

namespace velmora {

namespace {

QString prefix(const PlcConfig& target) {
  return QStringLiteral("protocol=ab_eip&gateway=%1&path=1,%2&plc=logix&name=")
      .arg(plcGateway(target))
      .arg(target.slot);
}

}  // namespace

QString plcGateway(const PlcConfig& target) {
  // The default port is left out of the gateway; any other follows the ip after a colon.
  if (target.port == PlcConfig::kDefaultPort) return target.ip;
  return QStringLiteral("%1:%2").arg(target.ip).arg(target.port);
}

std::optional<QString> tagNameProblem(const QString& name) {
  for (const QChar c : name) {
    if (c == u'&' || c == u'=' || c.category() == QChar::Other_Control)
      return QCoreApplication::translate(
          "velmora::TagName", "the name holds \"&\", \"=\" or a control character, which a tag name cannot");
  }
  // "Program:Main.Pump[3].Speed": the parts are Main, Pump and Speed.
  QStringView rest(name);
  // The scope word does not count towards the length, so a program name may use all 40 characters
  // itself.
  if (rest.startsWith(u"Program:", Qt::CaseInsensitive)) rest = rest.mid(qsizetype(qstrlen("Program:")));
  for (QStringView part : rest.split(u'.')) {
    // "Pump[3]" counts as 4 characters; the index is not part of the name.
    if (const qsizetype index = part.indexOf(u'['); index >= 0) part = part.left(index);
    if (part.size() > kMaxTagNamePart)
      return QCoreApplication::translate("velmora::TagName",
                                         "\"%1\" is %2 characters long; a controller allows %3 in a tag name")
          .arg(shownTagName(part.toString()))
          .arg(part.size())
          .arg(kMaxTagNamePart);
  }
  return std::nullopt;
}

QString shownTagName(const QString& name) {
  constexpr qsizetype kShown = 24;
  // A text of 40 characters is shown whole, one of 41 as its first 24 and an ellipsis.
  return name.size() <= kMaxTagNamePart ? name : name.left(kShown) + u'…';
}

std::optional<QByteArray> tagAttributes(const PlcConfig& target, const QString& tag, int autoSyncMs) {
  if (tagNameProblem(tag)) return std::nullopt;
  QString text = prefix(target) + tag + QStringLiteral("&elem_count=1");
  if (autoSyncMs > 0) text += QStringLiteral("&auto_sync_read_ms=%1").arg(autoSyncMs);
  return text.toUtf8();
}

std::optional<QByteArray> listingAttributes(const PlcConfig& target, const QString& program) {
  if (tagNameProblem(program)) return std::nullopt;
  // An empty program passes the check above and selects the controller's own listing;
  // "Program:Main" gives "Program:Main.@tags".
  const QString listing = program.isEmpty() ? QStringLiteral("@tags") : program + QStringLiteral(".@tags");
  return (prefix(target) + listing).toUtf8();
}

// Needs no name check and always gives a string, since only a number is put in.
QByteArray udtAttributes(const PlcConfig& target, qint64 templateId) {
  return (prefix(target) + QStringLiteral("@udt/%1").arg(templateId)).toUtf8();
}

}  // namespace velmora
