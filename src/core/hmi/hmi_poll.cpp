/*
 * Lists the tags one poll cycle reads and folds the batch's answer into the value and failure
 * tables, all keyed by tag plus data type.
 */
#include "core/hmi/hmi_poll.h"

#include <QSet>

namespace velmora::hmi {

QList<PlcTagRef> collectTags(const HmiScreen& screen, const QString& draggedTag) {
  QList<PlcTagRef> tags;
  QSet<PlcTagRef> seen;
  for (const HmiWidget& widget : screen.widgets) {
    if (widget.kind == HmiWidgetKind::textLabel) continue;
    for (const QString& tag : widget.allTags()) {
      PlcTagRef ref = readRef(widget, tag);
      // The dragged tag is left out for every element that uses it, not just for the slider.
      if (tag == draggedTag || seen.contains(ref)) continue;
      seen.insert(ref);
      tags.append(std::move(ref));
    }
  }
  return tags;
}

void mergeReadings(TagValues& values, TagFailures& failures, const PlcReadings& result) {
  for (auto it = result.values.cbegin(); it != result.values.cend(); ++it) {
    values.insert(it.key(), plcValueToDouble(it.value()));
    failures.remove(it.key());
  }
  // Failures come second, so a tag named in both lists ends up failed.
  for (auto it = result.failures.cbegin(); it != result.failures.cend(); ++it) {
    values.remove(it.key());
    failures.insert(it.key(), it.value());
  }
}

}  // namespace velmora::hmi
