#pragma once

#include "core/io_check/io_list_rules.h"
#include "core/io_check/io_live_values.h"
#include "core/model/plant.h"
#include "core/store/project_list.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

namespace velmora {

// The columns of the I/O list, left to right; the last two are shown to programmers only.
enum class IoListColumn {
  number,
  marked,
  plantId,
  label,
  tag,
  terminal,
  cable,
  type,
  value,
  write,
  status,
  comment,
  photos,
  technician,
  actions,
};

// The I/O list as a table over the project's list itself: each row addresses its point by its
// position in the stored list (no copy of the list is kept), the rows shown are those the filter
// keeps, and the live values are the model's own, keyed by tag. Display texts are made when a
// cell is painted, so only the visible rows cost anything.
//
// Edits of the status and the analog write field come in through setData and go out as signals;
// the screen decides what happens to the store and the controller.
class IoTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  IoTableModel(const ProjectList<IoPoint>* list, QObject* parent = nullptr);

  // Fixed widths in logical pixels.
  static int width(IoListColumn column);

  const io_check::IoFilter& filter() const { return m_filter; }
  void setFilter(const io_check::IoFilter& filter);
  bool programmer() const { return m_programmer; }
  void setProgrammer(bool programmer);
  bool connected() const { return m_connected; }
  void setConnected(bool connected);

  // Chooses the shown rows again after the list changed: one repaint when the same points stay
  // shown in the same places, else a reset.
  void refresh();
  // Puts the values of one refresh in: one dataChanged over the value and write cells of the rows
  // that changed.
  void mergeValues(const PlcReadings& readings);

  int total() const { return int(m_list->size()); }
  const QList<int>& shownPositions() const { return m_shown; }
  // The shown points in the shown order (what the printout prints).
  QList<IoPoint> shownPoints() const;
  // The position in the stored list of the point in this row.
  int position(int row) const { return m_shown.value(row, -1); }
  const IoPoint& point(int row) const { return m_list->at(m_shown.at(row)); }
  std::optional<io_check::IoValue> value(int row) const;
  std::optional<QString> failure(int row) const;
  const io_check::IoLiveValues& liveValues() const { return m_values; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  static IoListColumn column(const QModelIndex& index) { return IoListColumn(index.column()); }

 Q_SIGNALS:
  // A status chosen in a row's drop-down.
  void statusChosen(int position, IoCheckStatus status);
  // A number entered in an analog output's field (one the point's data type takes).
  void valueEntered(int position, const QString& text);

 private:
  void emitColumns(int firstRow, int lastRow, IoListColumn first, IoListColumn last);

  const ProjectList<IoPoint>* m_list;
  io_check::IoFilter m_filter;
  bool m_programmer = false;
  bool m_connected = false;
  QList<int> m_shown;
  io_check::IoLiveValues m_values;
};

}  // namespace velmora
