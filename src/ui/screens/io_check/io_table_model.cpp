/*
 * Turns positions in the project's point list into table rows and answers the view's questions
 * about them cell by cell. m_shown holds the positions the filter keeps, and it is worked out
 * again when the filter is set or the list reports a change. Readings arrive through mergeValues,
 * are stored apart from the points and are looked up by the point's readRef. Role and connection
 * are set from outside; the role decides the number of columns, and both help decide whether a
 * write cell can be edited. Edits leave as signals carrying the stored position, and no point is
 * changed here.
 */
#include "ui/screens/io_check/io_table_model.h"

#include "core/io_check/io_output.h"
#include "ui/widgets/read_failure.h"

#include <array>

namespace velmora {

namespace {

// IoListColumn runs from 0 to actions at 14, which makes 15 columns; technician is 13, so a
// technician sees columns 0 to 12.
constexpr int kColumns = int(IoListColumn::actions) + 1;
// The two columns of programmers stand last.
constexpr int kTechnicianColumns = int(IoListColumn::technician);

// Read by enum value, so the order must follow IoListColumn: number is 40 wide, marked 44, actions
// 104. A missing entry would still compile and give the last column a width of 0.
constexpr std::array<int, kColumns> kWidths{40, 44, 130, 200, 150, 130, 120, 100,
                                            84, 76, 116, 160, 60,  72,  104};

// English source texts per column; "" for the column of the row buttons.
constexpr std::array<const char*, kColumns> kHeaders{
    "#",
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Marked"),
    "AKS",
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Label"),
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Tag Name"),
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Terminal"),
    "Kabel",
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Type"),
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Value"),
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Write"),
    "Status",
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Comment"),
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Photos"),
    QT_TRANSLATE_NOOP("velmora::IoTableModel", "Technician"),
    "",
};
// Headers that read the same in both languages.
bool fixedHeader(IoListColumn column) {
  return column == IoListColumn::number || column == IoListColumn::plantId || column == IoListColumn::cable ||
         column == IoListColumn::status || column == IoListColumn::actions;
}

QString orDash(const QString& text) {
  return text.isEmpty() ? QStringLiteral("—") : text;
}

}  // namespace

// m_shown is computed from m_list and m_filter, so both must stay declared before it in the class.
// The list is not owned and has to outlive the model.
IoTableModel::IoTableModel(const ProjectList<IoPoint>* list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_shown(io_check::visibleRows(*list, m_filter)) {
  connect(list, &ProjectListBase::changed, this, &IoTableModel::refresh);
}

int IoTableModel::width(IoListColumn column) {
  return kWidths.at(std::size_t(column));
}

void IoTableModel::setFilter(const io_check::IoFilter& filter) {
  beginResetModel();
  m_filter = filter;
  m_shown = io_check::visibleRows(*m_list, m_filter);
  endResetModel();
}

void IoTableModel::setProgrammer(bool programmer) {
  // A reset is needed because the number of columns changes between 13 and 15; an unchanged role
  // returns early and spares the view that reset.
  if (programmer == m_programmer) return;
  beginResetModel();
  m_programmer = programmer;
  endResetModel();
}

void IoTableModel::setConnected(bool connected) {
  if (connected == m_connected) return;
  m_connected = connected;
  emitColumns(0, int(m_shown.size()) - 1, IoListColumn::write, IoListColumn::write);
}

void IoTableModel::refresh() {
  QList<int> shown = io_check::visibleRows(*m_list, m_filter);
  // Positions are compared, not points. With 0, 2, 5 shown, an edit that keeps all three only
  // repaints, so the view keeps an open editor and its scroll position; if point 2 drops out of
  // the filter, 0, 5 differs and the model resets.
  if (shown == m_shown) {
    emitColumns(0, int(m_shown.size()) - 1, IoListColumn::number, IoListColumn(columnCount() - 1));
    return;
  }
  beginResetModel();
  m_shown = std::move(shown);
  endResetModel();
}

void IoTableModel::mergeValues(const PlcReadings& readings) {
  if (const auto range = m_values.merge(readings, *m_list, m_shown))
    emitColumns(range->first, range->last, IoListColumn::value, IoListColumn::write);
}

void IoTableModel::emitColumns(int firstRow, int lastRow, IoListColumn first, IoListColumn last) {
  if (lastRow < firstRow) return;
  Q_EMIT dataChanged(index(firstRow, int(first)), index(lastRow, int(last)));
}

QList<IoPoint> IoTableModel::shownPoints() const {
  QList<IoPoint> points;
  points.reserve(m_shown.size());
  for (int position : m_shown) points.append(m_list->at(position));
  return points;
}

std::optional<io_check::IoValue> IoTableModel::value(int row) const {
  return m_values.value(io_check::readRef(point(row)));
}

std::optional<QString> IoTableModel::failure(int row) const {
  return m_values.failure(io_check::readRef(point(row)));
}

int IoTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_shown.size());
}

int IoTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return m_programmer ? kColumns : kTechnicianColumns;
}

QVariant IoTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_shown.size()) return {};
  const IoPoint& p = point(index.row());
  const IoListColumn c = column(index);
  if (role == Qt::ToolTipRole) {
    switch (c) {
      case IoListColumn::plantId:
        return p.plantId.trimmed().isEmpty() ? QVariant() : tr("Find in schema");
      case IoListColumn::terminal:
      case IoListColumn::cable: {
        const QString& text = c == IoListColumn::terminal ? p.terminal : p.cable;
        return text.trimmed().isEmpty() ? QVariant() : tr("Find in distribution plan");
      }
      // The whole text of the cells a narrow column cuts.
      case IoListColumn::label:
        return p.label.isEmpty() ? QVariant() : p.label;
      case IoListColumn::tag:
        return p.tag.isEmpty() ? QVariant() : p.tag;
      case IoListColumn::type:
        return io_check::kindLabel(p.kind) + QStringLiteral(" · ") + p.dataType.name();
      case IoListColumn::comment:
        return p.comment.isEmpty() ? QVariant() : p.comment;
      case IoListColumn::value:
        if (const auto reason = failure(index.row())) return read_failure::tip(p.tag, *reason);
        return {};
      default:
        return {};
    }
  }
  if (role == Qt::CheckStateRole && c == IoListColumn::marked) return p.marked ? Qt::Checked : Qt::Unchecked;
  if (role != Qt::DisplayRole) return {};
  switch (c) {
    case IoListColumn::number:
      // The number is the place in the stored list, not in the view: positions 0, 2, 5 show as 1,
      // 3, 6, so filtering does not renumber the points.
      return m_shown[index.row()] + 1;
    case IoListColumn::plantId:
      return orDash(p.plantId);
    case IoListColumn::label:
      return orDash(p.label);
    case IoListColumn::tag:
      return p.tag;
    case IoListColumn::terminal:
      return orDash(p.terminal);
    case IoListColumn::cable:
      return orDash(p.cable);
    case IoListColumn::type:
      return io_check::kindLabel(p.kind) + QLatin1Char('\n') + p.dataType.name();
    case IoListColumn::value:
      // A failed read takes the place of an older value, also for points that are not analog;
      // without a failure only analog points get text here.
      if (failure(index.row())) return read_failure::text();
      return p.isAnalog() ? io_check::valueText(value(index.row()), p.unit) : QVariant();
    case IoListColumn::status:
      return ioCheckStatusLabel(p.status);
    case IoListColumn::comment:
      return p.comment;
    case IoListColumn::photos:
      return p.photos.isEmpty() ? QVariant() : QVariant(int(p.photos.size()));
    default:
      return {};
  }
}

bool IoTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= m_shown.size() || role != Qt::EditRole) return false;
  // Copied before the signal goes out: a receiver may change the list, which can rebuild m_shown
  // and leave this index stale.
  const int position = m_shown[index.row()];
  switch (column(index)) {
    case IoListColumn::status: {
      const int status = value.toInt();
      if (status < 0 || status > int(IoCheckStatus::problem)) return false;
      Q_EMIT statusChosen(position, IoCheckStatus(status));
      return true;
    }
    case IoListColumn::write:
      Q_EMIT valueEntered(position, value.toString());
      return true;
    default:
      return false;
  }
}

QVariant IoTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
  if (role == Qt::DisplayRole) {
    const char* text = kHeaders.at(std::size_t(section));
    // tr() gets a variable here, which works since QT_TRANSLATE_NOOP marks these texts for the
    // catalog under this class name.
    return fixedHeader(IoListColumn(section)) ? QString::fromLatin1(text) : tr(text);
  }
  return {};
}

Qt::ItemFlags IoTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= m_shown.size()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  const IoListColumn c = column(index);
  // The view refuses to open an editor without this flag. Status always has it; a write cell has
  // it only when the point, the connection and the role together give a field.
  if (c == IoListColumn::status ||
      (c == IoListColumn::write &&
       io_check::writeCell(point(index.row()), m_connected, m_programmer) == io_check::WriteCell::field))
    flags |= Qt::ItemIsEditable;
  return flags;
}

}  // namespace velmora
