#pragma once

#include <functional>

class QMenu;
class QObject;
class QToolButton;

namespace velmora {

// Makes `button` the share button of a list: a menu of "Teilen: PDF", "Teilen: Excel (.xlsx)" and
// "Teilen: CSV" (the same in every language) that calls `pdf` or `sheet` (true for the workbook)
// while `receiver` lives. Gives the menu.
QMenu* makeShareMenu(QToolButton* button, QObject* receiver, std::function<void()> pdf,
                     std::function<void(bool workbook)> sheet);

}  // namespace velmora
