/*
 * Decides how logic pages are filtered, built from dialog fields, copied and counted.
 * isNetworkStyle is the switch between networks and program text, both when a page is saved and
 * when its size is worked out.
 */
#include "core/logic/logic_pages.h"

#include "core/logic/logic_blocks.h"
#include "core/model/ids.h"

namespace velmora::logic {

bool isNetworkStyle(LogicStyle style) {
  return style == LogicStyle::fup || style == LogicStyle::kop;
}

bool pageMatches(const LogicPage& page, const QString& filter) {
  if (filter.isEmpty()) return true;
  for (const QString& text : {page.name, page.note, logicStyleCode(page.style)})
    if (text.contains(filter, Qt::CaseInsensitive)) return true;
  return false;
}

LogicPage pageFromFields(const std::optional<LogicPage>& edited, const PageFields& fields,
                         const QString& defaultName) {
  LogicPage page =
      edited ? *edited : LogicPage{newId(QStringLiteral("logic_")), {}, {}, LogicStyle::st, {}, {}};
  const QString name = fields.name.trimmed();
  page.name = name.isEmpty() ? defaultName : name;
  page.note = fields.note.trimmed();
  page.style = fields.style;
  // Tested after the new style is set, so a text page changed to kop gets its first network too.
  if (isNetworkStyle(page.style) && page.networks.isEmpty()) page.networks.append(newNetwork());
  return page;
}

LogicPage copyOfPage(const LogicPage& page, const QString& copyWord) {
  // The two-argument arg fills both places in one pass, so a "%2" inside the page name stays as it
  // is.
  return page.copyWithNewId(copiedId(page.id), QStringLiteral("%1 (%2)").arg(page.name, copyWord));
}

PageSize pageSize(const LogicPage& page) {
  if (isNetworkStyle(page.style)) return {PageSize::Kind::networks, int(page.networks.size())};
  const int lines = page.lineCount();
  return lines > 0 ? PageSize{PageSize::Kind::lines, lines} : PageSize{};
}

}  // namespace velmora::logic
