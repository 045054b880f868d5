#pragma once

// Texts and small widgets shared by the logic list and the logic page.

#include "core/model/documents.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>

class QLabel;

namespace velmora {

class LogicTexts {
  Q_DECLARE_TR_FUNCTIONS(velmora::LogicTexts)
 public:
  // "{n} networks" for network pages, otherwise "{n} lines", or for a page without code "no code"
  // (cards) or "empty" (the page's header).
  static QString pageSize(const LogicPage& page, bool header);
};

QColor withOpacity(QColor colour, double opacity);
// A style sheet colour with its opacity.
QString cssColour(const QColor& colour);

// The style code in a round badge (cards) or a rounded chip (the page's header), cyan on cyan.
QLabel* makeStyleBadge(LogicStyle style);
QLabel* makeStyleChip(LogicStyle style);

}  // namespace velmora
