/*
 * Hangs a menu on a tool button and routes its three entries to two callbacks, of which one serves
 * both the workbook and the CSV.
 */
#include "ui/widgets/share_menu.h"

#include <QMenu>
#include <QToolButton>

namespace velmora {

QMenu* makeShareMenu(QToolButton* button, QObject* receiver, std::function<void()> pdf,
                     std::function<void(bool workbook)> sheet) {
  // The button is the parent because setMenu() does not take ownership.
  auto* menu = new QMenu(button);
  button->setObjectName(QStringLiteral("shareButton"));
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolTip(QStringLiteral("Teilen (E-Mail, Dropbox, SharePoint, Cloud …)"));
  QObject::connect(menu->addAction(QStringLiteral("Teilen: PDF")), &QAction::triggered, receiver,
                   std::move(pdf));
  // Two entries need this callback, so each lambda keeps a copy.
  QObject::connect(menu->addAction(QStringLiteral("Teilen: Excel (.xlsx)")), &QAction::triggered, receiver,
                   [sheet] { sheet(true); });
  QObject::connect(menu->addAction(QStringLiteral("Teilen: CSV")), &QAction::triggered, receiver,
                   [sheet] { sheet(false); });
  return menu;
}

}  // namespace velmora
