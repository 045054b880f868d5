#pragma once

#include "core/audit/action_logger.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace velmora {

// "{action}  ·  {user} ({role})"
QString actionEntryTitle(const ActionEntry& entry);
// "{yyyy}-{MM}-{dd} {HH}:{mm}:{ss}", then "  ·  {detail}" when there is a detail.
QString actionEntrySubtitle(const ActionEntry& entry);

// The audit log as a list, newest first, read from the logger on demand and reset on each of its
// changes, so thousands of entries cost nothing until they scroll into view.
class ActionLogModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { SubtitleRole = Qt::UserRole + 1 };

  explicit ActionLogModel(ActionLogger* log, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole gives the title, SubtitleRole the time and detail.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  ActionLogger* m_log;
};

// Paints one dense two-line row: a history icon, the title and below it the subtitle.
class ActionLogDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velmora
