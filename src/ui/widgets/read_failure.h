#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace velmora::read_failure {

// The one look of a controller value that could not be read, wherever values are shown (an HMI
// tile, a fault row, a logged tag, a graph variable, a tag read in the browser, a panel card, an
// I/O point): a short text in its own colour, with the reason of the failure on hover. A value
// that cannot be read is never shown as an empty "--", a zero or an inactive state.

// "cannot read"
QString text();
// "Cannot read {tag}: {reason}"; without a reason "Cannot read {tag}".
QString tip(const QString& tag, const QString& reason);
// The colour of the text (and of a mark or border that stands for it).
QColor colour();
// "cannot read: {reason}", where a row shows the reason itself in place of its value; without a
// reason the text alone.
QString textWithReason(const QString& reason);
// Gives a label the colour, or its own colour back (the style sheet changes only when needed).
void colourLabel(QLabel* label, bool failed);

}  // namespace velmora::read_failure
