/*
 * Builds the printable table of the tag list in a single pass, one row per tag in the order given.
 * The descriptions come through a callback, so the report does not depend on where they are kept.
 */
#include "ui/screens/tag_browser/tag_report.h"

namespace velmora {

Report TagReport::build(const QList<TagInfo>& tags,
                        const std::function<QString(const QString&)>& description) {
  Report report;
  report.heading = tr("Velmora — Tag Browser");
  report.columns = {QStringLiteral("#"),   tr("Tag Name"),         tr("Type"),
                    QStringLiteral("Dim"), QStringLiteral("Byte"), QStringLiteral("Instance"),
                    tr("Description")};
  // Matched to the columns by position, seven of each; a new column needs an entry here and a cell
  // in each row.
  report.columnWeights = {0.5, 4, 1, 1, 0.7, 0.9, 4};
  report.fontPoints = 8;
  report.rows.reserve(tags.size());
  for (qsizetype i = 0; i < tags.size(); ++i) {
    const TagInfo& tag = tags[i];
    // Sizes and instances of 0 or less leave the cell blank rather than print a zero. The callback
    // is tested first because calling an empty std::function throws.
    report.rows.append({QString::number(i + 1), tag.name, tag.typeName(), tag.dimsLabel(),
                        tag.elementSize > 0 ? QString::number(tag.elementSize) : QString(),
                        tag.instanceId > 0 ? QStringLiteral("#%1").arg(tag.instanceId) : QString(),
                        description ? description(tag.name) : QString()});
  }
  return report;
}

}  // namespace velmora
