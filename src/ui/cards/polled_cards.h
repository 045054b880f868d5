#pragma once

#include "core/graphs/data_logger.h"
#include "core/plc/plc_value.h"

#include <QList>
#include <QString>

namespace velmora::polled_cards {

// What the analog and mode panels do with their cards on each poll. A card gives its record (with
// a label and a tag), the PlcTagRef it is read by, and takes a PlcReading.

// The tags of the cards the user sees (shown by the filter and within the scrolled view), each once.
template <typename Card>
QList<PlcTagRef> tagsInView(const QList<Card*>& cards) {
  QList<PlcTagRef> tags;
  for (const Card* card : cards) {
    const PlcTagRef tag = card->tagRef();
    if (tag.name.isEmpty() || !card->isVisible() || card->visibleRegion().isEmpty()) continue;
    if (!tags.contains(tag)) tags.append(tag);
  }
  return tags;
}

// Puts what a read gave on the cards of the tags it answered for, and each value into the data
// logger under "{label} ({tag})".
template <typename Card>
void showReadings(const QList<Card*>& cards, const PlcReadings& readings, DataLogger* logger) {
  for (Card* card : cards) {
    // By tag and type: two cards on one tag with different types each show their own decoding.
    const PlcTagRef tag = card->tagRef();
    const auto value = readings.values.constFind(tag);
    if (value != readings.values.cend()) {
      card->showReading({*value, {}});
      logger->record(QStringLiteral("%1 (%2)").arg(card->record().label, tag.name), plcValueToDouble(*value));
    } else if (const auto failure = readings.failures.constFind(tag); failure != readings.failures.cend()) {
      card->showReading({std::nullopt, *failure});
    }
  }
}

}  // namespace velmora::polled_cards
