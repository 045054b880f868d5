/*
 * Presents the action log as a two-line list. The model stores no entries: it asks the logger for
 * them on each call and builds the texts from them, while the delegate fetches those texts by role
 * and paints them. Row height, icon and gaps all go through theme::px(), so the painting and the
 * size hint scale together.
 */
#include "ui/screens/audit_log/action_log_model.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace velmora {

namespace {

constexpr double kRowHeight = 52;
constexpr double kIconSize = 20;

}  // namespace

QString actionEntryTitle(const ActionEntry& entry) {
  // The three texts go in with one arg() call, so a "%1" inside an action or a user name is not
  // replaced in turn.
  return QStringLiteral("%1  ·  %2 (%3)").arg(entry.action, entry.user, entry.role);
}

QString actionEntrySubtitle(const ActionEntry& entry) {
  QString text = entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!entry.detail.isEmpty()) text += QStringLiteral("  ·  ") + entry.detail;
  return text;
}

ActionLogModel::ActionLogModel(ActionLogger* log, QObject* parent) : QAbstractListModel(parent), m_log(log) {
  // As the model holds no rows, a reset is enough to make a view ask again, whether entries were
  // added or the log was cleared.
  connect(log, &ActionLogger::changed, this, [this] {
    beginResetModel();
    endResetModel();
  });
}

int ActionLogModel::rowCount(const QModelIndex& parent) const {
  // A flat list: an entry has no children, so a valid parent must answer 0.
  return parent.isValid() ? 0 : int(m_log->entries().size());
}

QVariant ActionLogModel::data(const QModelIndex& index, int role) const {
  // entries() hands out a shared copy of the list: taking it per call copies no entries.
  const QList<ActionEntry> entries = m_log->entries();
  // An index made before the log shrank can point past its end; it gets an empty value.
  if (!index.isValid() || index.row() >= entries.size()) return {};
  const ActionEntry& entry = entries[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return actionEntryTitle(entry);
    case SubtitleRole:
      return actionEntrySubtitle(entry);
    case Qt::ToolTipRole:
      return actionEntryTitle(entry) + QLatin1Char('\n') + actionEntrySubtitle(entry);
    default:
      return {};
  }
}

void ActionLogDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The view shares this painter between rows, so pen, font and render hint are put back by
  // restore() at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect r = option.rect;
  if (option.state & QStyle::State_MouseOver) painter->fillRect(r, theme::kHover);
  // A hairline between rows keeps dense rows apart.
  painter->setPen(theme::kDivider);
  // The line starts at 56, where the text starts, and leaves the icon's column free.
  painter->drawLine(r.left() + theme::px(56), r.bottom(), r.right() - theme::px(16), r.bottom());

  const int iconSize = theme::px(kIconSize);
  const QRect iconRect(r.left() + theme::px(20), r.center().y() - iconSize / 2, iconSize, iconSize);
  // Rendered for the pixel ratio of the device painted on, which keeps the icon sharp on
  // high-density screens.
  painter->drawPixmap(iconRect, Icons::pixmap(QStringLiteral("history"), theme::kPrimary, iconSize,
                                              painter->device()->devicePixelRatioF()));

  const int textLeft = r.left() + theme::px(56);
  // In a row 400 wide from 0, at scale 1, right() is 399, so the text gets 399 - 16 - 56 = 327.
  const int textWidth = r.right() - theme::px(16) - textLeft;
  const QFont titleFont = theme::font(13, QFont::Medium);
  const QFont subtitleFont = theme::font(11);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics subtitleMetrics(subtitleFont);
  const int gap = theme::px(3);
  // Centres both lines as one block: heights of 18 and 15 with a gap of 3 make 36, so the title
  // starts 18 above the centre.
  const int top = r.center().y() - (titleMetrics.height() + gap + subtitleMetrics.height()) / 2;

  painter->setFont(titleFont);
  painter->setPen(theme::kText);
  painter->drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, textWidth));
  painter->setFont(subtitleFont);
  painter->setPen(theme::kTextDim);
  painter->drawText(QRect(textLeft, top + titleMetrics.height() + gap, textWidth, subtitleMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    subtitleMetrics.elidedText(index.data(ActionLogModel::SubtitleRole).toString(),
                                               Qt::ElideRight, textWidth));
  painter->restore();
}

QSize ActionLogDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The height has to hold both text lines plus the gap that paint() sets between them.
  return {theme::px(400), theme::px(kRowHeight)};
}

}  // namespace velmora
