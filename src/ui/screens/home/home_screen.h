#pragma once

#include "ui/frame/scaffold_shell.h"

#include <QColor>
#include <QList>

class QGridLayout;
class QLabel;

namespace velmora {

class IconLabel;
class StatusDot;
class TileCard;

// The first screen after sign-in: logo, connection state and the 18 tiles that open the screens.
class HomeScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit HomeScreen(AppContext* ctx, QWidget* parent = nullptr);

  // In their order on the screen; each tile's object name is its name.
  const QList<TileCard*>& tiles() const { return m_tiles; }
  // The tile of this name ("connection", "faults", "settings", …); nullptr for an unknown name.
  TileCard* tile(const QString& name) const;
  QString connectionText() const;
  // The life-bit heart's colour; invalid while the heart is hidden (not connected).
  QColor heartColour() const;
  // Opens the screen of the tile of this name; an unknown name opens nothing.
  void openTile(const QString& name);

 protected:
  void retranslate() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutTiles();
  void refreshConnection();

  QList<TileCard*> m_tiles;
  QGridLayout* m_grid = nullptr;
  StatusDot* m_connectionDot = nullptr;
  QLabel* m_connectionLabel = nullptr;
  QLabel* m_lifeBitLabel = nullptr;
  IconLabel* m_heart = nullptr;
  QLabel* m_logo = nullptr;
  int m_columns = 0;
};

}  // namespace velmora
