#pragma once

#include "core/faults/fault_monitor.h"
#include "core/model/plant.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace velmora {

class SettingsService;

// Which faults the faults screen shows: with markedOnly only marked ones, with activeOnly only
// active ones; of those, with a filter text, the ones whose label, tag or category contains it
// (ignoring case).
struct FaultFilter {
  QString text;
  bool markedOnly = false;
  bool activeOnly = false;

  bool matches(const Fault& fault, bool active) const;
};

// The shown faults of the store's list, in store order, with their live state from the fault
// monitor. The screen calls refresh() on every change of the store or the monitor: when the same
// faults stay shown only their rows are repainted, else the list is rebuilt.
class FaultListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    SubtitleRole = Qt::UserRole + 1,
    ActiveRole,
    AnalogRole,
    InvertedRole,
    MarkedRole,
    HasAckRole,
    PositionRole,  // the fault's position in the store's list
    UnknownRole,   // its tag cannot be read: neither active nor inactive
  };

  FaultListModel(SettingsService* settings, FaultMonitor* monitor, QObject* parent = nullptr);

  const FaultFilter& filter() const { return m_filter; }
  void setFilter(const FaultFilter& filter);
  void refresh();

  int total() const { return int(m_faults.size()); }
  QList<int> shownPositions() const { return m_shown; }
  QList<Fault> shownFaults() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole gives the title; ToolTipRole, for an unknown fault, why its tag cannot be read.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The label, or "(unnamed)" when it is empty.
  static QString title(const Fault& fault);
  // The tag ("—" without one), the category when set, then for an analog fault its limits
  // "[min … max]" (−∞ / +∞ when missing) and "= value" once a value was read, for an active
  // digital fault "⚠️  value", for an unknown fault "cannot read"; the parts joined by "  ·  ".
  static QString subtitle(const Fault& fault, const FaultValues& values, FaultState state);

 private:
  SettingsService* m_settings;
  FaultMonitor* m_monitor;
  FaultFilter m_filter;
  QList<Fault> m_faults;
  QList<int> m_shown;
};

}  // namespace velmora
