/*
 * Draws the two columns of a tag row and maps mouse releases back to the part that was hit. The
 * geometry is computed anew from the style option each time: buttons() and descriptionRect() serve
 * both painting and hit testing, so what is drawn and what reacts stay together. Row state comes
 * from the model's roles, while the connection flag and the ring angle are held here and set from
 * outside. Clicks leave as the triggered signal; nothing is read or edited here.
 */
#include "ui/screens/tag_browser/tag_row_delegate.h"

#include "ui/screens/tag_browser/tag_tree_model.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/read_failure.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kPadLeft = 12;  // before the icon; the view adds 16 per level
constexpr double kIconSize = 20;
constexpr double kNameSize = 14;
constexpr double kSmallSize = 12;

int lineHeight(double size) {
  return QFontMetrics(theme::font(size)).height();
}

// Room for the name line and two small lines, subtitle and description, plus padding. With line
// heights of 18 and 15 at scale 1 that is 10 + 18 + 30 + 6 = 64. A further line in paintTag needs
// its height added here.
int rowHeight() {
  return theme::px(10) + lineHeight(kNameSize) + 2 * lineHeight(kSmallSize) + theme::px(6);
}

}  // namespace

TagRowDelegate::TagRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Note rows hold one small line and so are lower than tag rows. Column 0 asks for more width than
// column 1 because it carries the texts.
QSize TagRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.data(TagTreeModel::IsNoteRole).toBool())
    return {option.rect.width(), theme::px(12) + lineHeight(kSmallSize)};
  return {index.column() == 0 ? theme::px(360) : theme::px(260), rowHeight()};
}

// The clickable part of the description line. Its top repeats the steps paintTag takes, 5 px of
// padding, the name line and the subtitle line, so a change to either layout must be made in both.
QRect TagRowDelegate::descriptionRect(const QStyleOptionViewItem& option) const {
  const QRect r = option.rect;
  const int left = r.left() + theme::px(kPadLeft + kIconSize + 12);
  const int top = r.top() + theme::px(5) + lineHeight(kNameSize) + lineHeight(kSmallSize);
  const QString probe = QStringLiteral("M").repeated(40);
  // The click area ends after the width of 40 capital Ms, or at the cell's edge if that comes
  // first, so a click far to the right in a wide column does not open the editor. paintTag still
  // draws the text over the full width.
  const int width =
      std::min(r.right() - left, QFontMetrics(theme::font(kSmallSize)).horizontalAdvance(probe));
  return {left, top, width, lineHeight(kSmallSize)};
}

// Works from the right edge inwards, so the list runs right to left and its last entry is the
// leftmost button. paintButtons relies on that order to place the ring. Column 0 and note rows get
// an empty list.
QList<TagRowDelegate::Button> TagRowDelegate::buttons(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const {
  QList<Button> list;
  if (index.column() != 1 || index.data(TagTreeModel::IsNoteRole).toBool()) return list;
  const QFontMetrics metrics(theme::font(13));
  const int height = theme::px(30);
  int right = option.rect.right() - theme::px(8);
  const int top = option.rect.center().y() - height / 2;
  // Each placed button moves the right edge left by its width plus a gap. At scale 1, a 30 px
  // button ending at 500 starts at 470, and the next one ends at 462.
  auto place = [&](Action action, const QString& text, int width, bool enabled) {
    list.append({action, QRect(right - width, top, width, height), text, enabled});
    right -= width + theme::px(8);
  };
  if (index.data(TagTreeModel::AddableRole).toBool()) {
    const QString text = tr("Add as…");
    place(Action::addAs, text, metrics.horizontalAdvance(text) + theme::px(20), true);
  }
  const bool expandable = index.data(TagTreeModel::ExpandableRole).toBool();
  // A leaf being read loses its read button, which leaves room for the ring and prevents a second
  // click. The empty text marks an icon button, made square by using the height as its width.
  if (!expandable && !index.data(TagTreeModel::ReadingRole).toBool())
    place(Action::read, {}, height, m_connected);
  // Offered only once the node is open and its members have arrived, since readAll collects leaves
  // from rows that exist.
  if (expandable && index.data(TagTreeModel::ExpandedRole).toBool() &&
      !index.data(TagTreeModel::LoadingRole).toBool()) {
    const QString text = tr("Read all");
    place(Action::readAll, text, metrics.horizontalAdvance(text) + theme::px(20), m_connected);
  }
  return list;
}

void TagRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (option.state & QStyle::State_MouseOver) painter->fillRect(option.rect, theme::kHover);
  if (index.column() == 0)
    paintTag(painter, option, index);
  else
    paintButtons(painter, option, index);
  painter->restore();
}

void TagRowDelegate::paintTag(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const QRect r = option.rect;
  const int textLeft = r.left() + theme::px(kPadLeft + kIconSize + 12);
  if (index.data(TagTreeModel::IsNoteRole).toBool()) {
    painter->setFont(theme::font(kSmallSize));
    painter->setPen(theme::kTextDim);
    painter->drawText(QRect(r.left() + theme::px(kPadLeft), r.top(), r.width(), r.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    return;
  }
  // The pixmap is requested for the device's pixel ratio so that it stays sharp on scaled
  // displays.
  const int iconPx = theme::px(kIconSize);
  const QPixmap icon = Icons::pixmap(index.data(TagTreeModel::IconNameRole).toString(), theme::kPrimary,
                                     iconPx, painter->device()->devicePixelRatioF());
  painter->drawPixmap(r.left() + theme::px(kPadLeft), r.top() + theme::px(8), icon);

  int y = r.top() + theme::px(5);
  const int width = r.right() - textLeft;
  painter->setFont(theme::monoFont(kNameSize, QFont::Bold));
  const QFontMetrics nameMetrics(painter->font());
  // The value read stands at the end of the name's line, as large as the name; the name gives way.
  // A read that gave none says why in its place, the whole of it on hover.
  const QVariant failure = index.data(TagTreeModel::ReadFailureRole);
  const bool failed = failure.isValid();
  const QString value = failed ? read_failure::textWithReason(failure.toString())
                               : index.data(TagTreeModel::ValueTextRole).toString();
  // The width the value takes from the name, with a gap; zero when there is nothing to show, which
  // leaves the name the whole line.
  const int valueWidth = value.isEmpty() ? 0 : nameMetrics.horizontalAdvance(value) + theme::px(16);
  const QRect nameLine(textLeft, y, width, lineHeight(kNameSize));
  if (!value.isEmpty()) {
    painter->setPen(failed ? read_failure::colour() : theme::kPrimary);
    painter->drawText(nameLine.adjusted(theme::px(8), 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                      nameMetrics.elidedText(value, Qt::ElideRight, width / 2));
  }
  painter->setPen(theme::kText);
  // The name gives up at most half the line. With 400 px, a value needing 76 leaves it 324, while
  // one needing 300 is cut at 200 and leaves 200. Eliding in the middle keeps both the start and
  // the end of a long path visible.
  painter->drawText(nameLine, Qt::AlignLeft | Qt::AlignVCenter,
                    nameMetrics.elidedText(index.data().toString(), Qt::ElideMiddle,
                                           width - std::min(valueWidth, width / 2)));
  y += lineHeight(kNameSize);
  painter->setFont(theme::font(kSmallSize));
  painter->setPen(theme::kTextDim);
  painter->drawText(QRect(textLeft, y, width, lineHeight(kSmallSize)), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(TagTreeModel::SubtitleRole).toString());

  const QString description = index.data(TagTreeModel::DescriptionRole).toString();
  QFont font = theme::font(kSmallSize);
  // Italic and amber mark a real description; the upright, faint text is the prompt shown when
  // there is none.
  font.setItalic(!description.isEmpty());
  painter->setFont(font);
  painter->setPen(description.isEmpty() ? theme::kTextFaint : theme::kAmber);
  const QRect line = descriptionRect(option);
  // A description may hold line breaks, and simplified() folds them into spaces so that it fits on
  // one line.
  const QString text = description.isEmpty() ? tr("Edit description") : description.simplified();
  painter->drawText(QRect(textLeft, line.top(), width, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
}

void TagRowDelegate::paintButtons(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  if (index.data(TagTreeModel::IsNoteRole).toBool()) return;
  const int ringSize = theme::px(18);
  QRect ringSlot(option.rect.right() - theme::px(8) - ringSize, option.rect.center().y() - ringSize / 2,
                 ringSize, ringSize);
  const QList<Button> list = buttons(option, index);
  // The ring stands at the right edge when there are no buttons, otherwise 12 px left of the
  // leftmost one.
  if (!list.isEmpty()) ringSlot.moveRight(list.last().rect.left() - theme::px(12));
  if (index.data(TagTreeModel::ReadingRole).toBool() || index.data(TagTreeModel::LoadingRole).toBool())
    paintRing(painter, ringSlot);
  painter->setFont(theme::font(13));
  for (const Button& button : list) {
    const QColor colour = button.enabled ? theme::kPrimary : theme::kTextFaint;
    if (button.text.isEmpty()) {
      const int px = theme::px(20);
      const QPixmap icon =
          Icons::pixmap(QStringLiteral("play_arrow"), colour, px, painter->device()->devicePixelRatioF());
      painter->drawPixmap(button.rect.center() - QPoint(px / 2, px / 2), icon);
      continue;
    }
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    // Moving the edges in by half a pixel centres the 1 px pen on whole pixels, which keeps
    // straight sides crisp under antialiasing.
    painter->drawRoundedRect(QRectF(button.rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter->drawText(button.rect, Qt::AlignCenter, button.text);
  }
}

// drawArc counts in sixteenths of a degree, counter-clockwise for positive values. The negated
// start makes the ring turn clockwise as the angle grows: 30 degrees gives -480. The span of 270
// degrees leaves a quarter open, so the turning can be seen.
void TagRowDelegate::paintRing(QPainter* painter, const QRect& rect) const {
  painter->setPen(QPen(theme::kPrimary, theme::px(2.5), Qt::SolidLine, Qt::RoundCap));
  painter->setBrush(Qt::NoBrush);
  painter->drawArc(rect.adjusted(2, 2, -2, -2), -m_ringAngle * 16, 270 * 16);
}

bool TagRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  // Actions fire on release; other events keep the base class's handling.
  if (event->type() != QEvent::MouseButtonRelease)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
  if (index.column() == 0 && !index.data(TagTreeModel::IsNoteRole).toBool() &&
      descriptionRect(option).contains(pos)) {
    Q_EMIT triggered(Action::editDescription, index);
    return true;
  }
  for (const Button& button : buttons(option, index)) {
    if (!button.rect.contains(pos)) continue;
    // A disabled button still consumes the click, so it does nothing instead of falling through to
    // the base class.
    if (button.enabled) Q_EMIT triggered(button.action, index);
    return true;
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace velmora
