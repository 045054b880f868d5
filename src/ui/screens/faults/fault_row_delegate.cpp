/*
 * Draws a fault row by hand and handles the mouse over its buttons, which are painted areas and
 * not widgets. buttons() works out their rectangles from the row's rectangle and the model's
 * roles, and painting, clicks and tooltips all go through it, so what is drawn and what reacts
 * stay in step. A click becomes the triggered signal with the fault's store position; carrying out
 * the action is left to the receiver. The connected and programmer flags are only stored by their
 * setters, so the view has to be repainted after a change.
 */
#include "ui/screens/faults/fault_row_delegate.h"

#include "ui/screens/faults/fault_list_model.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/read_failure.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QToolTip>

namespace velmora {

namespace {

constexpr double kBulbSize = 28;
constexpr double kTitleSize = 15;
constexpr double kSubtitleSize = 12;
constexpr double kBadgeSize = 10;
constexpr double kButtonSize = 36;
constexpr double kButtonIcon = 22;

const QColor kActiveRed = theme::kRedAccent;
const QColor kIdleBulb = theme::kInactive;
const QColor kDisabled = theme::kInactive;
const QColor kAckGreen = theme::kLightGreenAccent;
const QColor kResetOrange = theme::kOrangeAccent;
const QColor kStar = theme::kAmber;
const QColor kStarOff = theme::kMarkOff;
const QColor kSubtitleIdle = theme::kTextMuted;

int lineHeight(double size) {
  return QFontMetrics(theme::font(size)).height();
}

// Draws a badge at x on the title's line and gives its width.
int paintBadge(QPainter* painter, int x, int centreY, const QString& text, const QColor& fg,
               const QColor& bg) {
  const QFont font = theme::font(kBadgeSize, QFont::Bold);
  const QFontMetrics metrics(font);
  // The box is the text plus 5 scaled units on the left and right and 1 above and below, centred
  // on the given height.
  const QRect box(x, centreY - (metrics.height() + theme::px(2)) / 2,
                  metrics.horizontalAdvance(text) + theme::px(10), metrics.height() + theme::px(2));
  painter->setPen(Qt::NoPen);
  painter->setBrush(bg);
  painter->drawRoundedRect(box, theme::px(4), theme::px(4));
  painter->setFont(font);
  painter->setPen(fg);
  painter->drawText(box, Qt::AlignCenter, text);
  return box.width();
}

}  // namespace

FaultRowDelegate::FaultRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString FaultRowDelegate::toolTip(Action action) {
  switch (action) {
    case Action::acknowledge:
      return tr("Acknowledge");
    case Action::reset:
      return tr("Reset (0)");
    case Action::mark:
      return tr("Marked");
    case Action::edit:
      return tr("Edit");
    case Action::remove:
      return tr("Delete");
  }
  return {};
}

QSize FaultRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The row is as tall as the larger of the text block and a button, plus 18 for the margins. At a
  // scale of 1 that makes at least 36 + 18 = 54, and larger text makes the row grow with it.
  const int text = lineHeight(kTitleSize) + lineHeight(kSubtitleSize) + theme::px(4);
  return {option.rect.width(), std::max(text, theme::px(kButtonSize)) + theme::px(18)};
}

// The set of buttons varies per row, but the block is aligned to the right edge, so edit and
// delete line up down the list whether or not a row has the acknowledge pair.
QList<FaultRowDelegate::Button> FaultRowDelegate::buttons(const QStyleOptionViewItem& option,
                                                          const QModelIndex& index) const {
  QList<Action> actions;
  if (index.data(FaultListModel::HasAckRole).toBool()) actions << Action::acknowledge << Action::reset;
  actions << Action::mark;
  if (m_programmer) actions << Action::edit << Action::remove;
  const int size = theme::px(kButtonSize);
  // QRect::center() rounds down for an even height, and the 1 makes up for it. In a row of 54
  // starting at 0 the centre is 26, so a button of 36 starts at 9 and leaves 9 free above and
  // below.
  const int top = option.rect.center().y() - size / 2 + 1;
  // The left edge follows from the number of buttons. With a right edge of 399, five buttons of 36
  // start at 399 - 10 - 180 = 209.
  int left = option.rect.right() - theme::px(10) - int(actions.size()) * size;
  QList<Button> list;
  for (Action action : actions) {
    // Acknowledge and reset are the two that depend on the connection. Without one they stay in
    // place but disabled, so the row's layout does not jump when the link comes and goes.
    const bool needsLink = action == Action::acknowledge || action == Action::reset;
    list.append({action, QRect(left, top, size, size), !needsLink || m_connected});
    left += size;
  }
  return list;
}

void FaultRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // The painter is shared with the other rows of the view, so its pen, brush, font and hints are
  // restored at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect r = option.rect;
  if (option.state & QStyle::State_MouseOver) painter->fillRect(r, theme::kHover);
  const bool active = index.data(FaultListModel::ActiveRole).toBool();
  const bool unknown = index.data(FaultListModel::UnknownRole).toBool();
  // The icons are requested for the device's pixel ratio so that they stay sharp on high density
  // screens.
  const qreal dpr = painter->device()->devicePixelRatioF();

  // The bulb, with a soft red glow behind it while the fault is active.
  const int bulb = theme::px(kBulbSize);
  const QPoint bulbCentre(r.left() + theme::px(16) + bulb / 2, r.center().y());
  if (active) {
    // The glow reaches 12 scaled units beyond the bulb and fades to fully transparent at its rim,
    // so it has no visible edge. It is drawn before the bulb to lie behind it.
    const double glow = bulb / 2.0 + theme::px(12);
    QRadialGradient gradient(bulbCentre, glow);
    QColor inner = kActiveRed;
    inner.setAlphaF(0.55);
    QColor outer = kActiveRed;
    outer.setAlphaF(0);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(1, outer);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(QPointF(bulbCentre), glow, glow);
  }
  // An unknown fault gets a mark of its own: the idle bulb would claim all is well.
  painter->drawPixmap(bulbCentre - QPoint(bulb / 2, bulb / 2),
                      unknown
                          ? Icons::pixmap(QStringLiteral("help_outline"), read_failure::colour(), bulb, dpr)
                      : active ? Icons::pixmap(QStringLiteral("lightbulb"), kActiveRed, bulb, dpr)
                               : Icons::pixmap(QStringLiteral("lightbulb"), kIdleBulb, bulb, dpr));

  const QList<Button> list = buttons(option, index);
  const int textLeft = bulbCentre.x() + bulb / 2 + theme::px(16);
  // The text ends 12 scaled units before the first button, so rows with fewer buttons give their
  // title and subtitle more room.
  const int textRight = (list.isEmpty() ? r.right() : list.first().rect.left()) - theme::px(12);
  const int titleHeight = lineHeight(kTitleSize);
  const int subtitleHeight = lineHeight(kSubtitleSize);
  const int top = r.center().y() - (titleHeight + subtitleHeight + theme::px(4)) / 2;

  // Title, then the badges right after it.
  QStringList badges;
  if (index.data(FaultListModel::AnalogRole).toBool()) badges << QStringLiteral("ANALOG");
  if (index.data(FaultListModel::InvertedRole).toBool()) badges << QStringLiteral("INV");
  const QFont titleFont = theme::font(kTitleSize, QFont::Medium);
  const QFontMetrics titleMetrics(titleFont);
  // Room for the badges is set aside before the title is shortened, at a flat 62 scaled units each
  // instead of their measured width. With 300 units of text width and one badge, the title is cut
  // at 238. The lower bound of 0 covers a row too narrow for both.
  const int badgeRoom = int(badges.size()) * theme::px(62);
  const QString title = titleMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                std::max(0, textRight - textLeft - badgeRoom));
  painter->setFont(titleFont);
  painter->setPen(theme::kText);
  painter->drawText(QRect(textLeft, top, textRight - textLeft, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    title);
  // Measured on the shortened title, so the badges follow the text that is really drawn.
  int x = textLeft + titleMetrics.horizontalAdvance(title) + theme::px(8);
  for (const QString& badge : badges) {
    const bool analog = badge == QLatin1String("ANALOG");
    // Each badge moves x on by its own width and a gap of 6, which is where the next one starts.
    x += paintBadge(painter, x, top + titleHeight / 2, badge,
                    analog ? theme::kAnalogBadgeText : theme::kInvertedBadgeText,
                    analog ? theme::kAnalogBadge : theme::kInvertedBadge) +
         theme::px(6);
  }

  const QFont subtitleFont = theme::font(kSubtitleSize);
  painter->setFont(subtitleFont);
  // Unknown is tested before active here and for the bulb, so text and icon agree on which state
  // they show.
  painter->setPen(unknown ? read_failure::colour() : active ? kActiveRed : kSubtitleIdle);
  const QRect subtitleRect(textLeft, top + titleHeight + theme::px(4), textRight - textLeft, subtitleHeight);
  painter->drawText(subtitleRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(subtitleFont)
                        .elidedText(index.data(FaultListModel::SubtitleRole).toString(), Qt::ElideRight,
                                    subtitleRect.width()));

  for (const Button& button : list) paintButton(painter, button, index);
  painter->restore();
}

void FaultRowDelegate::paintButton(QPainter* painter, const Button& button, const QModelIndex& index) const {
  QString icon;
  // Edit and delete keep this colour; the other actions replace it in the switch.
  QColor colour = theme::kTextDim;
  switch (button.action) {
    case Action::acknowledge:
      icon = QStringLiteral("check_circle");
      colour = button.enabled ? kAckGreen : kDisabled;
      break;
    case Action::reset:
      icon = QStringLiteral("cancel");
      colour = button.enabled ? kResetOrange : kDisabled;
      break;
    case Action::mark: {
      const bool marked = index.data(FaultListModel::MarkedRole).toBool();
      icon = marked ? QStringLiteral("star") : QStringLiteral("star_border");
      colour = marked ? kStar : kStarOff;
      break;
    }
    case Action::edit:
      icon = QStringLiteral("edit");
      break;
    case Action::remove:
      icon = QStringLiteral("delete");
      break;
  }
  const int size = theme::px(kButtonIcon);
  // The same rounding of center() as for the button's top, here in both directions: in a button of
  // 36 the centre is 17, so an icon of 22 starts at 17 - 11 + 1 = 7 and has 7 free on each side.
  painter->drawPixmap(button.rect.center() - QPoint(size / 2, size / 2) + QPoint(1, 1),
                      Icons::pixmap(icon, colour, size, painter->device()->devicePixelRatioF()));
}

bool FaultRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
  // Actions fire on release; presses, moves and other events take the base class's path.
  if (event->type() != QEvent::MouseButtonRelease)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
  for (const Button& button : buttons(option, index)) {
    if (!button.rect.contains(pos)) continue;
    if (button.enabled) Q_EMIT triggered(button.action, index.data(FaultListModel::PositionRole).toInt());
    // A click on a disabled button is also reported as handled, so it does nothing instead of
    // falling through to the base class.
    return true;
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool FaultRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip) {
    // Disabled buttons show their tip as well, so a user can find out what a greyed icon stands
    // for. Passing the button's rectangle makes the tip vanish once the mouse leaves it.
    for (const Button& button : buttons(option, index)) {
      if (!button.rect.contains(event->pos())) continue;
      QToolTip::showText(event->globalPos(), toolTip(button.action), view, button.rect);
      return true;
    }
  }
  // Away from the buttons the base class shows the model's tooltip, which for an unreadable fault
  // gives the reason.
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace velmora
