#pragma once

#include <QString>

class QToolButton;

namespace velmora {

// A filter chip above a list ("Marked", "Active", …): a checkable text button in the style
// sheet's chip look, outlined in the primary colour while on.
QToolButton* chipButton(const QString& objectName);

}  // namespace velmora
