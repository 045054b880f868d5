/*
 * Paints the cells of the I/O table, turns clicks into actions and supplies the two editors in the
 * cells, the status box and the value field. paint() and actionAt() share the same rectangles and
 * the same rules from io_check, so a click meets what is drawn. editorEvent() passes a click on as
 * editRequested() or triggered(); the model is changed in setModelData(). A typed value gets there
 * by Enter: eventFilter() calls submitValue(), which checks the text, marks the field as submitted
 * and has it committed.
 */
#include "ui/screens/io_check/io_row_delegate.h"

#include "core/io_check/io_output.h"
#include "ui/screens/io_check/io_table_model.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/read_failure.h"
#include "ui/widgets/toggle_switch.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

namespace velmora {

namespace {

using Column = IoListColumn;
using io_check::WriteCell;

// Sizes before scaling: the code below passes them through theme::px(), or through theme::font()
// for the text.
constexpr double kTextSize = 12;
constexpr double kPad = 6;
constexpr double kLinkButton = 26;
constexpr double kLinkIcon = 18;
constexpr double kLampSize = 18;
constexpr double kDotSize = 10;
constexpr double kCellIcon = 16;
constexpr double kButtonIcon = 20;
constexpr double kFieldWidth = 70;
constexpr int kLabelLines = 3;

const QColor kOnLamp = theme::kGreenAccent;
const QColor kOff = theme::kInactive;
const QColor kNoValue = theme::kMarkOff;
const QColor kCommentOn = theme::kAmber;
const QColor kPhotoOn = theme::kLightBlueAccent;

// The cast is unchecked: the index must come straight from an IoTableModel, not from a proxy model
// in front of it.
const IoTableModel* tableModel(const QModelIndex& index) {
  return static_cast<const IoTableModel*>(index.model());
}

QColor statusDot(IoCheckStatus status) {
  switch (status) {
    case IoCheckStatus::open:
      return theme::kMarkOff;
    case IoCheckStatus::checked:
      return theme::kGreenAccent;
    case IoCheckStatus::notPresent:
      return theme::kAmber;
    case IoCheckStatus::problem:
      return theme::kRedAccent;
  }
  // Reached by a number that is none of the enum's values; it then looks like an open point.
  return theme::kMarkOff;
}

QIcon dotIcon(const QColor& colour) {
  const int size = theme::px(kDotSize);
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(0, 0, size, size));
  return QIcon(pixmap);
}

QColor linkColour(Column column) {
  switch (column) {
    case Column::plantId:
      return theme::kOrangeAccent;
    case Column::terminal:
      return theme::kCyanAccent;
    default:
      return theme::kCableLink;
  }
}

// Returns a reference into the point, so the point must outlive its use. Any column but plantId
// and terminal gives the cable.
const QString& linkText(const IoPoint& p, Column column) {
  return column == Column::plantId ? p.plantId : column == Column::terminal ? p.terminal : p.cable;
}

QRect inner(const QRect& cell) {
  const int pad = theme::px(kPad);
  return cell.adjusted(pad, 0, -pad, 0);
}

// The square at the right end of a link cell, used for drawing and for clicks. QRect::right() is
// the last pixel inside, hence the + 1: in a cell 100 wide at scale 1 the padded area ends at 93,
// and the button runs from 93 - 26 + 1 = 68 to 93.
QRect linkButton(const QRect& cell) {
  const int size = theme::px(kLinkButton);
  const QRect area = inner(cell);
  return {area.right() - size + 1, area.center().y() - size / 2 + 1, size, size};
}

// The edit and delete buttons of a programmer's row.
QRect actionButton(const QRect& cell, bool second) {
  // In a cell 80 wide starting at 0, edit takes 0 to 39 and delete 40 to 79, each over the full
  // height.
  const int half = cell.width() / 2;
  return {cell.left() + (second ? half : 0), cell.top(), half, cell.height()};
}

void drawIcon(QPainter* painter, const QRect& box, const QString& name, const QColor& colour, double size) {
  const int pixels = theme::px(size);
  // center() rounds down for an even size, and the added pixel evens that out: an 18 pixel icon in
  // a 26 pixel box starts at 12 - 9 + 1 = 4 and leaves 4 on either side.
  painter->drawPixmap(box.center() - QPoint(pixels / 2, pixels / 2) + QPoint(1, 1),
                      Icons::pixmap(name, colour, pixels, painter->device()->devicePixelRatioF()));
}

// The text in up to maxLines lines, the last one cut with an ellipsis when more would follow.
void drawLines(QPainter* painter, const QRect& box, const QString& text, const QFont& font, int maxLines) {
  const QFontMetrics metrics(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  // The layout finds where the lines break. With maxLines = 3 the first two lines are taken as
  // broken, and the third gets the whole rest of the text, which elidedText() cuts only if it is
  // too wide.
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width has to be set before textLength() is read, as this is what fills the line.
    line.setLineWidth(box.width());
    const bool last = lines.size() == maxLines - 1;
    lines.append(
        last ? metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, box.width())
             : text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  painter->setFont(font);
  // The height of the lines found, not of maxLines, so that a short text is centred in the cell
  // too.
  const int height = metrics.height() * int(lines.size());
  painter->drawText(QRect(box.left(), box.center().y() - height / 2 + 1, box.width(), height),
                    Qt::AlignLeft | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
}

}  // namespace

IoRowDelegate::IoRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Room for the label's three lines and a margin, but at least 46: at scale 1 a line height of 15
// gives 55, one of 11 gives 43 and so 46.
int IoRowDelegate::rowHeight() {
  return std::max(theme::px(46), QFontMetrics(theme::font(kTextSize)).height() * kLabelLines + theme::px(10));
}

// The width at which inner() leaves the text its full room, with one pixel to spare: a text of 50
// at scale 1 needs 50 + 12 + 1 = 63.
int IoRowDelegate::cellWidth(const QString& text) {
  return QFontMetrics(theme::font(kTextSize)).horizontalAdvance(text) + 2 * theme::px(kPad) + 1;
}

// Adds what paint() puts around the status text: dot 10, gap 8 and arrow 18, so 36 more at scale
// 1. Change the two together.
int IoRowDelegate::statusCellWidth(const QString& label) {
  return cellWidth(label) + theme::px(kDotSize) + theme::px(8) + theme::px(kLinkIcon);
}

// Maps a point in a cell to what a click there does; nullopt where a click means nothing, as in
// the number, label, tag, type and value columns.
std::optional<IoRowDelegate::Action> IoRowDelegate::actionAt(const QRect& cell, const QModelIndex& index,
                                                             const QPoint& pos) const {
  if (!cell.contains(pos)) return std::nullopt;
  const IoTableModel* model = tableModel(index);
  const IoPoint& p = model->point(index.row());
  switch (IoTableModel::column(index)) {
    case Column::marked:
      return Action::mark;
    case Column::plantId:
    case Column::terminal:
    case Column::cable: {
      const Column column = IoTableModel::column(index);
      // In a link cell the button alone reacts, not the text beside it. A blank text gives no
      // link; paint() greys the icon by the same test.
      if (!linkButton(cell).contains(pos) || linkText(p, column).trimmed().isEmpty()) return std::nullopt;
      return column == Column::plantId    ? Action::plantIdLink
             : column == Column::terminal ? Action::terminalLink
                                          : Action::cableLink;
    }
    case Column::write:
      // Asks the same rule as paint(), so a cell that is empty or shows a lock does not react.
      switch (io_check::writeCell(p, model->connected(), model->programmer())) {
        case WriteCell::toggle:
          return Action::toggleOutput;
        case WriteCell::field:
          return Action::openField;
        default:
          return std::nullopt;
      }
    case Column::status:
      return Action::openStatus;
    case Column::comment:
      return Action::comment;
    case Column::photos:
      return Action::photos;
    case Column::technician:
      // The technician switch is for outputs; for other kinds paint() passes the same test to the
      // track.
      if (!io_check::isOutput(p.kind)) return std::nullopt;
      return Action::technician;
    case Column::actions:
      return actionButton(cell, true).contains(pos) ? Action::remove : Action::edit;
    default:
      return std::nullopt;
  }
}

void IoRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  const IoTableModel* model = tableModel(index);
  const IoPoint& p = model->point(index.row());
  const Column column = IoTableModel::column(index);
  const QRect cell = option.rect;
  const QRect box = inner(cell);
  const QFont font = theme::font(kTextSize);
  // The view uses one painter for many cells, so pen, brush and font are put back at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setFont(font);
  painter->setPen(theme::kText);

  switch (column) {
    case Column::number:
      painter->setPen(theme::kTextHint);
      painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
      break;
    case Column::marked:
      drawIcon(painter, cell,
               p.marked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
               p.marked ? theme::kPrimary : theme::kTextDim, kButtonIcon);
      break;
    case Column::plantId:
    case Column::terminal:
    case Column::cable: {
      const bool enabled = !linkText(p, column).trimmed().isEmpty();
      const QRect button = linkButton(cell);
      painter->setPen(linkColour(column));
      // The text stops 2 short of the button and is elided there, so the two do not overlap.
      const QRect text(box.left(), box.top(), button.left() - box.left() - theme::px(2), box.height());
      painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
      drawIcon(painter, button,
               column == Column::plantId ? QStringLiteral("schema") : QStringLiteral("account_tree"),
               enabled ? linkColour(column) : theme::kInactive, kLinkIcon);
      break;
    }
    case Column::label:
      drawLines(painter, box, index.data().toString(), font, kLabelLines);
      break;
    case Column::tag: {
      const QFont mono = theme::monoFont(kTextSize);
      painter->setFont(mono);
      // Cut in the middle, so that the beginning and the end of a long tag both stay readable.
      painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(mono).elidedText(p.tag, Qt::ElideMiddle, box.width()));
      break;
    }
    case Column::type: {
      const QFontMetrics metrics(font);
      const int line = metrics.height();
      // The two lines meet at the middle of the cell: the kind above it, the data type moved down
      // by one line height.
      const QRect first(box.left(), box.center().y() - line, box.width(), line);
      painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                        metrics.elidedText(io_check::kindLabel(p.kind), Qt::ElideRight, box.width()));
      painter->setPen(theme::kTextDim);
      painter->drawText(first.translated(0, line), Qt::AlignLeft | Qt::AlignVCenter, p.dataType.name());
      break;
    }
    case Column::value:
      // The failure comes first: otherwise a point that could not be read would be drawn as a lamp
      // or a number.
      if (model->failure(index.row())) {
        painter->setPen(read_failure::colour());
        painter->drawText(
            box, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, box.width()));
      } else if (!p.isAnalog()) {
        const int size = theme::px(kLampSize);
        painter->setPen(Qt::NoPen);
        painter->setBrush(io_check::isOn(model->value(index.row())) ? kOnLamp : kOff);
        painter->drawEllipse(QRect(box.left(), box.center().y() - size / 2 + 1, size, size));
      } else {
        const std::optional<io_check::IoValue> value = model->value(index.row());
        QFont bold = font;
        // Bold and bright text marks a value that was read; without one the model's text stands in
        // plain, paler type.
        bold.setBold(value.has_value());
        painter->setFont(bold);
        painter->setPen(value ? theme::kText : kNoValue);
        painter->drawText(
            box, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(bold).elidedText(index.data().toString(), Qt::ElideRight, box.width()));
      }
      break;
    case Column::write:
      switch (io_check::writeCell(p, model->connected(), model->programmer())) {
        case WriteCell::none:
          break;
        case WriteCell::locked:
          drawIcon(painter, QRect(box.left(), box.top(), theme::px(kCellIcon), box.height()),
                   QStringLiteral("lock"), theme::kInactive, kCellIcon);
          break;
        case WriteCell::toggle: {
          const QSizeF track = ToggleSwitch::trackSize();
          ToggleSwitch::paintTrack(
              *painter, QRectF(QPointF(box.left(), cell.center().y() - track.height() / 2 + 1), track),
              io_check::isOn(model->value(index.row())), true);
          break;
        }
        case WriteCell::field: {
          // A picture of an input field, with no widget behind it; the real QLineEdit is created
          // when the cell is clicked. Its width follows the same formula as in
          // updateEditorGeometry(), so the editor covers it.
          const int height = QFontMetrics(font).height() + theme::px(10);
          const QRect field(box.left(), cell.center().y() - height / 2 + 1,
                            std::min(theme::px(kFieldWidth), box.width()), height);
          painter->setPen(QPen(theme::kOutline, 1));
          painter->setBrush(theme::kBackground);
          // The half pixel puts the 1 wide outline on the middle of the pixels; on whole
          // coordinates it would smear over two.
          painter->drawRoundedRect(QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
          break;
        }
      }
      break;
    case Column::status: {
      const int dot = theme::px(kDotSize);
      painter->setPen(Qt::NoPen);
      painter->setBrush(statusDot(p.status));
      painter->drawEllipse(QRect(box.left(), box.center().y() - dot / 2 + 1, dot, dot));
      painter->setPen(theme::kText);
      const int arrow = theme::px(kLinkIcon);
      // Drawn without eliding: the column has to be at least statusCellWidth() of its text wide.
      painter->drawText(box.adjusted(dot + theme::px(8), 0, -arrow, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        index.data().toString());
      drawIcon(painter, QRect(box.right() - arrow + 1, box.top(), arrow, box.height()),
               QStringLiteral("arrow_drop_down"), theme::kTextDim, kLinkIcon);
      break;
    }
    case Column::comment: {
      const bool has = !p.comment.isEmpty();
      const int icon = theme::px(kCellIcon);
      drawIcon(painter, QRect(box.left(), box.top(), icon, box.height()),
               has ? QStringLiteral("comment") : QStringLiteral("chat_bubble_outline"),
               has ? kCommentOn : theme::kIconEmpty, kCellIcon);
      const QRect text(box.left() + icon + theme::px(6), box.top(), box.width() - icon - theme::px(6),
                       box.height());
      // simplified() turns line breaks into spaces, so a comment of several lines is shown in one.
      painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(font).elidedText(p.comment.simplified(), Qt::ElideRight, text.width()));
      break;
    }
    case Column::photos: {
      const bool has = !p.photos.isEmpty();
      const int icon = theme::px(kCellIcon);
      drawIcon(painter, QRect(box.left(), box.top(), icon, box.height()), QStringLiteral("photo_camera"),
               has ? kPhotoOn : theme::kIconEmpty, kCellIcon);
      // The count appears when there are photos; without any, the pale icon stands alone instead
      // of a 0.
      if (has)
        painter->drawText(box.adjusted(icon + theme::px(6), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
      break;
    }
    case Column::technician: {
      const QSizeF track = ToggleSwitch::trackSize();
      ToggleSwitch::paintTrack(*painter,
                               QRectF(QPointF(box.left(), cell.center().y() - track.height() / 2 + 1), track),
                               p.techWrite, io_check::isOutput(p.kind));
      break;
    }
    case Column::actions:
      drawIcon(painter, actionButton(cell, false), QStringLiteral("edit"), theme::kTextDim, kButtonIcon);
      drawIcon(painter, actionButton(cell, true), QStringLiteral("delete"), theme::kTextDim, kButtonIcon);
      break;
  }
  // The thin line between rows.
  painter->setPen(QPen(theme::kDivider, 1));
  // Drawn last, in every column, so that it lies over the cell's content and joins up across the
  // row.
  painter->drawLine(cell.bottomLeft(), cell.bottomRight());
  painter->restore();
}

// Acts when the left button is released; other events take the base class's way. False for a spot
// without an action tells the view that the click was not used.
bool IoRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const auto action = actionAt(option.rect, index, static_cast<QMouseEvent*>(event)->position().toPoint());
  if (!action) return false;
  // These two open an editor in the cell and so need its index; the other actions go out with the
  // model's position() for the row.
  if (*action == Action::openStatus || *action == Action::openField)
    Q_EMIT editRequested(index);
  else
    Q_EMIT triggered(*action, tableModel(index)->position(index.row()));
  return true;
}

// The status column gets the list of states; any other column for which an editor is opened gets
// the value field.
QWidget* IoRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
  if (IoTableModel::column(index) == Column::status) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("statusEditor"));
    for (IoCheckStatus status : enumValues<IoCheckStatus>())
      combo->addItem(dotIcon(statusDot(status)), ioCheckStatusLabel(status), int(status));
    // activated comes from a choice by the user, even of the state already set, so that choice
    // closes the editor too. Setting the index in setEditorData() does not emit it.
    connect(combo, &QComboBox::activated, this, &IoRowDelegate::commitAndClose);
    return combo;
  }
  auto* field = new QLineEdit(parent);
  field->setObjectName(QStringLiteral("valueEditor"));
  // submitValue() is handed the field without an index, so the row travels with it.
  field->setProperty("row", index.row());
  return field;
}

void IoRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo) return;  // the write field starts empty
  // Uses the status as a place in the list, which holds as long as enumValues() gives the states
  // in the order of their numbers from 0.
  combo->setCurrentIndex(int(tableModel(index)->point(index.row()).status));
  // The view fills the editor before showing it, so the popup waits for the next turn of the event
  // loop. With the combo as context the call lapses if the editor is gone by then.
  QTimer::singleShot(0, combo, &QComboBox::showPopup);
}

void IoRowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // Choosing the state the point already has writes nothing to the model.
    if (combo->currentIndex() != int(tableModel(index)->point(index.row()).status))
      model->setData(index, combo->currentData());
    return;
  }
  // The field writes on Enter only, never when it merely loses the focus.
  auto* field = qobject_cast<QLineEdit*>(editor);
  // The base class also commits on Tab and on loss of focus. Those commits arrive here too, but
  // without the mark that submitValue() sets.
  if (field && field->property("submitted").toBool()) model->setData(index, field->text());
}

void IoRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  const QRect box = inner(option.rect);
  if (IoTableModel::column(index) == Column::status) {
    // Reaches half the padding further left than the text and stays 6 clear of the row's upper and
    // lower edge.
    editor->setGeometry(box.adjusted(-theme::px(kPad) / 2, theme::px(6), 0, -theme::px(6)));
    return;
  }
  // The field keeps its natural height and is centred in the row, where paint() drew its picture.
  const int height = editor->sizeHint().height();
  editor->setGeometry(box.left(), option.rect.center().y() - height / 2 + 1,
                      std::min(theme::px(kFieldWidth), box.width()), height);
}

// Must be called through a signal, as sender() names the editor. The commit comes before the
// close, while the editor still holds the choice.
void IoRowDelegate::commitAndClose() {
  auto* editor = qobject_cast<QWidget*>(sender());
  Q_EMIT commitData(editor);
  Q_EMIT closeEditor(editor);
}

// Sees the editor's events before the editor does. Enter ends here: the base class would commit
// and close the field even for a refused value. Other keys, such as Escape and Tab, go on to it.
bool IoRowDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      submitValue(field);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

// Checks the typed text against the point's rules. A refused value leaves the field open with the
// reason as its tooltip, so that it can be corrected; an accepted one is committed and the field
// closes.
void IoRowDelegate::submitValue(QLineEdit* field) {
  // The view makes its viewport the editor's parent, so the view itself is two steps up.
  auto* view = qobject_cast<QAbstractItemView*>(field->parentWidget()->parentWidget());
  const auto* model = view ? qobject_cast<const IoTableModel*>(view->model()) : nullptr;
  const int row = field->property("row").toInt();
  // The table may have become shorter while the user typed; a row beyond its end is dropped.
  if (!model || row < 0 || row >= model->rowCount()) return;
  const WriteValue::Result value = io_check::typedOutputValue(model->point(row), field->text());
  if (!value) {
    theme::setTone(field, QStringLiteral("error"));
    field->setToolTip(value.refusal);
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), value.refusal, field);
    return;
  }
  // Must be set before commitData(), because the view answers that signal by calling
  // setModelData(), which looks for the mark.
  field->setProperty("submitted", true);
  Q_EMIT commitData(field);
  Q_EMIT closeEditor(field);
}

}  // namespace velmora
