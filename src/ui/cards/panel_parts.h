#pragma once

#include "core/plc/plc_value.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;

namespace velmora {

// The pieces the panels' cards share.
namespace panel_parts {

// The field a value is typed into, `width` logical pixels wide.
QLineEdit* valueField(const QString& name, int width);
// A line of a card in one of the theme's tones, word-wrapped, hidden while empty.
QLabel* note(const QString& name, const QString& tone);
void setNote(QLabel* note, const QString& text);

// Shows a reading on a value label: the value as `text` gives it, or the "cannot read" look with
// the tag and the reason in the tool tip. `text` turns a value into its text.
void showReading(QLabel* label, const QString& tag, const PlcReading& reading,
                 const std::function<QString(const PlcValue&)>& text);
// Back to the text shown before any read.
void showUnread(QLabel* label, const QString& text);

}  // namespace panel_parts

}  // namespace velmora
