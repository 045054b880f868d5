#pragma once

#include "core/hmi/hmi_poll.h"
#include "core/hmi/hmi_tile_rules.h"
#include "ui/frame/scaffold_shell.h"

#include <QList>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QStackedWidget;

namespace velmora {

class EmptyState;

class HmiElementDialog;
class NameDialog;
class HmiStatusBar;
class HmiTile;
class HmiTileGrid;
class ShownPoller;

// One HMI screen of the project as a grid of tiles. In run mode the tags are polled and switches,
// push buttons and sliders write to the controller; programmers switch to edit mode to add, edit,
// remove and re-arrange elements. It opens the screen at a position of the project's list, then
// follows that screen by its id and always re-reads it from the store; every change is saved at once.
class HmiEditorScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  static constexpr int kSmallTiles = 140;
  static constexpr int kMediumTiles = 180;
  static constexpr int kLargeTiles = 240;
  // The store key of the tile size chosen last.
  static constexpr const char* kTileSizeKey = "hmi_tile_size";

  HmiEditorScreen(AppContext* ctx, int position, QWidget* parent = nullptr);

  // Where the shown screen is in the project's list now, -1 when it is gone.
  int position() const;
  bool editMode() const { return m_editMode; }
  int tileSize() const;
  const hmi::TagValues& values() const { return m_values; }
  const hmi::TagFailures& failures() const { return m_failures; }
  QString draggedTag() const { return m_draggedTag; }
  // Reads the screen's tags in run mode while it is on top and connected.
  ShownPoller* poller() const { return m_poller; }
  const QList<HmiTile*>& tiles() const;
  HmiTileGrid* grid() const { return m_grid; }
  HmiStatusBar* statusBar() const { return m_status; }
  EmptyState* emptyLabel() const { return m_empty; }
  QToolButton* sizeButton() const { return m_size; }
  QMenu* sizeMenu() const { return m_sizeMenu; }
  QToolButton* modeButton() const { return m_mode; }
  QToolButton* renameButton() const { return m_rename; }
  QToolButton* addButton() const { return m_add; }

  void setEditMode(bool on);
  void setTileSize(int size);
  // Takes the values and failures of a batch read and shows them.
  void showReadings(const PlcReadings& readings);

  HmiElementDialog* openElementDialog(std::optional<int> index);
  NameDialog* openRename();
  void saveElement(std::optional<int> index, const HmiWidget& element);
  void removeElement(int index);
  void moveElement(int from, int to);
  void rename(const QString& name);

  void toggle(int index);
  void pressButton(int index, bool down);
  void dragSlider(int index, double value);
  void releaseSlider(int index, double value);
  // Writes the value to the element's tag; then, if the screen still exists, calls done.
  void write(const HmiWidget& element, double value, const std::function<void()>& done = {});

 protected:
  void retranslate() override;

 private:
  std::optional<HmiScreen> screen() const;
  std::optional<HmiWidget> element(int index) const;
  hmi::Access access() const;
  bool mayEdit() const;
  void save(const HmiScreen& screen);
  void refresh();
  void refreshStatus();
  void refreshTiles();
  void setUpTile(HmiTile* tile);
  void showTileSize(int size);
  // The tags of a poll cycle: none in edit mode.
  QList<PlcTagRef> pollTags() const;

  QString m_screenId;
  bool m_editMode = false;
  bool m_connected = false;  // as the tiles show it
  hmi::TagValues m_values;
  hmi::TagFailures m_failures;  // of the last cycle that read each tag; none while disconnected
  QString m_draggedTag;
  ShownPoller* m_poller;
  QToolButton* m_size;
  QMenu* m_sizeMenu;
  QToolButton* m_rename;
  QToolButton* m_add;
  QToolButton* m_mode;
  HmiStatusBar* m_status;
  QStackedWidget* m_stack;
  EmptyState* m_empty;
  HmiTileGrid* m_grid;
};

}  // namespace velmora
