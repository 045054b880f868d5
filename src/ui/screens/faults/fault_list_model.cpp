/*
 * Filters the store's faults and serves the remaining ones as rows with live state. refresh()
 * takes a fresh copy of the store's list and works out which positions pass the filter; data()
 * then goes from row to position to fault and asks the monitor for the state at that moment. The
 * copy and the positions belong together and have to change together.
 */
#include "ui/screens/faults/fault_list_model.h"

#include "core/exchange/sheet_cells.h"
#include "core/model/number_text.h"
#include "core/store/settings_service.h"
#include "ui/widgets/read_failure.h"

namespace velmora {

namespace {

const QString kSeparator = QStringLiteral("  ·  ");

}  // namespace

// The flags and the text all have to agree; an empty text lets everything through. The caller
// passes the active state in, so the filter itself needs no monitor. The text has to occur within
// a single field: "pump m" does not match a label "Pump" with a tag "M1".
bool FaultFilter::matches(const Fault& fault, bool active) const {
  if (markedOnly && !fault.marked) return false;
  if (activeOnly && !active) return false;
  if (text.isEmpty()) return true;
  const QString needle = text.toLower();
  return fault.label.toLower().contains(needle) || fault.tag.toLower().contains(needle) ||
         fault.category.toLower().contains(needle);
}

FaultListModel::FaultListModel(SettingsService* settings, FaultMonitor* monitor, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings), m_monitor(monitor) {
  refresh();
}

void FaultListModel::setFilter(const FaultFilter& filter) {
  m_filter = filter;
  refresh();
}

void FaultListModel::refresh() {
  const QList<Fault> faults = m_settings->faults();
  QList<int> shown;
  for (int i = 0; i < faults.size(); ++i)
    if (m_filter.matches(faults[i], m_monitor->faultActive(faults[i]))) shown.append(i);
  // Equal positions mean the same number of rows, so the view can keep its selection and scroll
  // position. The faults themselves may still have changed, so the copy is replaced and all shown
  // rows are announced as changed. With no rows there is no valid index to announce.
  if (shown == m_shown) {
    m_faults = faults;
    if (!m_shown.isEmpty()) Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1));
    return;
  }
  // Both lists change inside the reset, because data() uses the entries of m_shown as indexes into
  // m_faults.
  beginResetModel();
  m_faults = faults;
  m_shown = shown;
  endResetModel();
}

QList<Fault> FaultListModel::shownFaults() const {
  QList<Fault> faults;
  faults.reserve(m_shown.size());
  for (int position : m_shown) faults.append(m_faults[position]);
  return faults;
}

int FaultListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children, so a valid parent has none to count.
  return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant FaultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_shown.size()) return {};
  const int position = m_shown[index.row()];
  const Fault& fault = m_faults[position];
  switch (role) {
    case Qt::DisplayRole:
      return title(fault);
    case SubtitleRole:
      return subtitle(fault, m_monitor->values(), m_monitor->state(fault));
    case ActiveRole:
      return m_monitor->faultActive(fault);
    case UnknownRole:
      return m_monitor->state(fault) == FaultState::unknown;
    case Qt::ToolTipRole: {
      const std::optional<QString> failure = m_monitor->failureFor(fault);
      return failure ? QVariant(read_failure::tip(fault.tag, *failure)) : QVariant();
    }
    case AnalogRole:
      return fault.analog;
    case InvertedRole:
      return fault.inverted;
    case MarkedRole:
      return fault.marked;
    case HasAckRole:
      return !fault.ackTag.isEmpty();
    case PositionRole:
      // The position in the unfiltered list, not the row. If only the second and fourth fault are
      // shown, row 1 gives position 3.
      return position;
    default:
      return {};
  }
}

QString FaultListModel::title(const Fault& fault) {
  return fault.label.isEmpty() ? tr("(unnamed)") : fault.label;
}

QString FaultListModel::subtitle(const Fault& fault, const FaultValues& values, FaultState state) {
  QString text = fault.tag.isEmpty() ? QStringLiteral("—") : fault.tag;
  if (!fault.category.isEmpty()) text += kSeparator + fault.category;
  if (fault.analog) {
    const QString min = fault.min ? sheet_cells::formatNumber(*fault.min) : QStringLiteral("−∞");
    const QString max = fault.max ? sheet_cells::formatNumber(*fault.max) : QStringLiteral("+∞");
    text += kSeparator + QStringLiteral("[%1 … %2]").arg(min, max);
    // The value part is left out as long as no value is there, instead of showing a made-up zero.
    if (const auto value = values.realValueFor(fault.tag))
      text += kSeparator + QStringLiteral("= ") + realText(*value);
  } else if (state == FaultState::active) {
    text += kSeparator + QStringLiteral("⚠️  ") + QString::number(values.valueFor(fault.tag));
  }
  // Applies to both kinds, so an unreadable analog fault shows its limits and then the failure
  // text.
  if (state == FaultState::unknown) text += kSeparator + read_failure::text();
  return text;
}

}  // namespace velmora
