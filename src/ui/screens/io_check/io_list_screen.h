#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"
#include "ui/frame/scaffold_shell.h"
#include "ui/screens/io_check/io_row_delegate.h"

#include <QTimer>

#include <optional>

class QMenu;
class QStackedWidget;

namespace velmora {

class EmptyState;
class FrozenTableView;
class IoCommentDialog;
class IoEditDialog;
class IoFilterBar;
class IoFileActions;
class IoPhotoCache;
class IoPhotoDialog;
class IoTableModel;
class ShownPoller;

// The commissioning checklist: every I/O point of the project as a row with its live value, read
// every 2 s while the screen is shown and connected; outputs switched from their rows; the check
// recorded per point (status, comment, photos, mark); links to the plant documentation; export,
// import, share, printout and cable assignment through the toolbar. Technicians see no add,
// import, cable, technician or row buttons and write only the outputs released to them.
class IoListScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  static constexpr int kRefreshMs = 2000;

  // A search text that is not blank becomes the search, trimmed, and is remembered; otherwise the
  // remembered search stays.
  explicit IoListScreen(AppContext* ctx, const QString& search = {}, QWidget* parent = nullptr);

  IoTableModel* model() const { return m_model; }
  IoRowDelegate* delegate() const { return m_delegate; }
  // The row number and the label stay in place while the table scrolls sideways.
  FrozenTableView* view() const { return m_view; }
  IoFilterBar* filterBar() const { return m_bar; }
  EmptyState* emptyState() const { return m_empty; }
  QToolButton* addButton() const { return m_add; }
  QMenu* exchangeMenu() const { return m_exchangeMenu; }
  QMenu* shareMenu() const { return m_shareMenu; }
  IoFileActions* fileActions() const { return m_fileActions; }
  // Reads the live values while the list is on top and connected.
  ShownPoller* poller() const { return m_poller; }
  // What a row's click does; position is the point's place in the stored list.
  void onAction(IoRowDelegate::Action action, int position);
  // Writes 1 or 0 to a digital output, or a number to an analog output, and records "io_write".
  void writeOutput(int position, const PlcValue& value);
  void writeText(int position, const QString& text);
  // Sets the status of the point and records "io_status".
  void setStatus(int position, IoCheckStatus status);

  IoEditDialog* openEditor(std::optional<int> position);
  IoCommentDialog* openComment(int position);
  IoPhotoDialog* openPhotos(int position);

 protected:
  void retranslate() override;

 private:
  void refreshList();
  void layoutColumns();
  void refreshRole();
  void refreshLink();
  void openLink(IoRowDelegate::Action action, const QString& text);
  void fail(const QString& text);
  std::optional<IoPoint> pointAt(int position) const;

  IoTableModel* m_model;
  IoRowDelegate* m_delegate;
  FrozenTableView* m_view;
  IoFilterBar* m_bar;
  EmptyState* m_empty;
  QStackedWidget* m_stack;
  QToolButton* m_exchange;
  QMenu* m_exchangeMenu;
  QToolButton* m_share;
  QMenu* m_shareMenu;
  QToolButton* m_print;
  QToolButton* m_add;
  IoFileActions* m_fileActions;
  IoPhotoCache* m_photos;
  ShownPoller* m_poller;
};

}  // namespace velmora
