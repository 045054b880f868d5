/*
 * Controls the zoom chips and the four measuring cursors of a graph, two for values and two for
 * time. State comes in through refresh(), which stores the extent, the earliest time and the
 * cursors and redraws the widgets from them. User input goes out as zoomChosen or cursorsChanged.
 * A slider move or dialog entry updates m_cursors and emits, but the labels wait for the next
 * refresh(), so the receiver has to pass the new cursors back.
 */
#include "ui/screens/graphs/cursor_controls.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

namespace {

// Sliders hold whole numbers, so a range is cut into 1000 steps: a span of 50 moves in steps of
// 0.05.
constexpr int kSliderSteps = 1000;
// The index is the chip's button id, and refresh() looks for the seconds here to find the chip.
// The loops and m_zoomChips count on four entries, with the 0 for "All" in front.
constexpr int kZoomSeconds[] = {0, 60, 30, 10};

bool isTime(CursorId id) {
  return id == CursorId::t1 || id == CursorId::t2;
}

// Returns a reference so that changeCursor() can write through it. The t2 case leaves the switch,
// which gives the function a return on every path.
std::optional<double>& cursorOf(GraphCursors& cursors, CursorId id) {
  switch (id) {
    case CursorId::y1:
      return cursors.y1;
    case CursorId::y2:
      return cursors.y2;
    case CursorId::t1:
      return cursors.t1;
    case CursorId::t2:
      break;
  }
  return cursors.t2;
}

QLabel* colouredLabel(const QString& text, const QColor& colour, bool bold) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  if (bold) theme::setBold(label);
  return label;
}

}  // namespace

CursorControls::CursorControls(QWidget* parent)
    : QWidget(parent),
      m_zoomGroup(new QButtonGroup(this)),
      m_deltaY(colouredLabel({}, theme::kAmberAccent, true)),
      m_deltaT(colouredLabel({}, theme::kLightBlueAccent, true)),
      m_zoomLabel(new QLabel),
      m_clear(new QPushButton) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::px(4));

  auto* zoomRow = new QHBoxLayout;
  zoomRow->setSpacing(theme::px(6));
  zoomRow->addWidget(m_zoomLabel);
  for (int i = 0; i < 4; ++i) {
    auto* chip = new QToolButton;
    chip->setCheckable(true);
    theme::setStyleProperty(chip, "chip", true);
    m_zoomGroup->addButton(chip, i);
    zoomRow->addWidget(chip);
    m_zoomChips[std::size_t(i)] = chip;
  }
  // idClicked answers to clicks and not to setChecked(), so the chip set in refresh() does not
  // send the zoom out again.
  connect(m_zoomGroup, &QButtonGroup::idClicked, this, [this](int i) { Q_EMIT zoomChosen(kZoomSeconds[i]); });
  zoomRow->addStretch();
  column->addLayout(zoomRow);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(theme::px(14));
  grid->setVerticalSpacing(0);
  grid->addWidget(colouredLabel(QStringLiteral("Y1/Y2"), theme::kYCursorLabel, true), 0, 0);
  grid->addWidget(cursorColumn(CursorId::y1), 0, 1);
  grid->addWidget(cursorColumn(CursorId::y2), 0, 2);
  grid->addWidget(colouredLabel(QStringLiteral("T1/T2"), theme::kTCursorLabel, true), 1, 0);
  grid->addWidget(cursorColumn(CursorId::t1), 1, 1);
  grid->addWidget(cursorColumn(CursorId::t2), 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(theme::px(18));
  bottom->addWidget(m_deltaY);
  bottom->addWidget(m_deltaT);
  bottom->addStretch();
  m_clear->setObjectName(QStringLiteral("clearCursors"));
  theme::setStyleProperty(m_clear, "kind", QStringLiteral("text"));
  connect(m_clear, &QPushButton::clicked, this, [this] {
    // Empties the four cursors in one step and emits once.
    m_cursors = {};
    Q_EMIT cursorsChanged(m_cursors);
  });
  bottom->addWidget(m_clear);
  column->addLayout(bottom);
  retranslate();
  // Brings the new widgets to a defined state: "All" checked and the cursors shown as unset. It
  // needs the sliders and value buttons that cursorColumn() has registered above.
  refresh(m_extent, m_earliest, 0, m_cursors);
}

void CursorControls::retranslate() {
  m_zoomLabel->setText(tr("Time zoom:"));
  m_zoomChips[0]->setText(tr("All"));
  for (int i = 1; i < 4; ++i)
    m_zoomChips[std::size_t(i)]->setText(QStringLiteral("%1s").arg(kZoomSeconds[i]));
  m_clear->setText(tr("Cursors off"));
}

void CursorControls::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

QWidget* CursorControls::cursorColumn(CursorId id) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, kSliderSteps);
  connect(slider, &QSlider::valueChanged, this, [this, id](int position) {
    const double lo = sliderLow(id);
    // Maps the step linearly onto the range: with limits 20 and 70, position 500 gives 20 + 50 *
    // 500 / 1000 = 45. The limits are read at the time of the move, so they follow the latest
    // extent.
    changeCursor(id, lo + (sliderHigh(id) - lo) * position / kSliderSteps);
  });
  column->addWidget(slider);
  auto* value = new QToolButton;
  value->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  value->setLayoutDirection(Qt::RightToLeft);  // the edit icon after the text
  value->setIcon(Icons::icon(QStringLiteral("edit")));
  theme::setStyleProperty(value, "small", true);
  connect(value, &QToolButton::clicked, this, [this, id] {
    if (isTime(id))
      openTimeDialog(id);
    else
      openValueDialog(id);
  });
  column->addWidget(value, 0, Qt::AlignHCenter);
  // The numeric value of the id is the index into both arrays; slider and button of one cursor
  // share it.
  m_sliders[std::size_t(id)] = slider;
  m_values[std::size_t(id)] = value;
  return box;
}

double CursorControls::sliderLow(CursorId id) const {
  return isTime(id) ? 0.0 : m_extent.yMin;
}

// The result is above sliderLow() in each case, because refresh() divides by the difference. A
// flat signal with both limits at 5 gets 6 as its upper end, and the time range is at least one
// second long.
double CursorControls::sliderHigh(CursorId id) const {
  const double lo = sliderLow(id);
  const double hi = isTime(id) ? std::max(m_extent.tMax, 1.0) : m_extent.yMax;
  return hi > lo ? hi : lo + 1;
}

void CursorControls::refresh(const GraphExtent& extent, const std::optional<MicroDateTime>& earliest,
                             int zoomSeconds, const GraphCursors& cursors) {
  m_extent = extent;
  m_earliest = earliest;
  m_cursors = cursors;
  // A zoom that is not in the table leaves the checked chip as it was.
  for (int i = 0; i < 4; ++i)
    if (kZoomSeconds[i] == zoomSeconds) m_zoomChips[std::size_t(i)]->setChecked(true);
  for (const CursorId id : {CursorId::y1, CursorId::y2, CursorId::t1, CursorId::t2}) {
    const std::optional<double> value = cursorOf(m_cursors, id);
    const double lo = sliderLow(id), hi = sliderHigh(id);
    // Without the blocker, setValue() would run the slider's handler, which would replace the
    // cursor with a value rounded to a step, or set one that was unset, and emit a change nobody
    // made.
    const QSignalBlocker blocker(slider(id));
    // The reverse of the slider handler: 45 between 20 and 70 becomes 0.5 of the range and so step
    // 500.
    slider(id)->setValue(int(std::lround((sliderPosition(value, lo, hi) - lo) / (hi - lo) * kSliderSteps)));
    QString text = QStringLiteral("—");
    if (value && !isTime(id)) text = QString::number(*value, 'f', 2);
    // Time cursors are offsets in seconds. Without an earliest time there is no clock time to
    // show, and the dash stays.
    if (value && isTime(id) && m_earliest) text = clockText(*m_earliest, *value);
    valueButton(id)->setText(text);
  }
  const GraphCursors& c = m_cursors;
  // Needs both cursors. The difference is absolute, so their order does not matter: 12.5 and 10
  // give "ΔY = 2.50".
  m_deltaY->setText(c.y1 && c.y2 ? QStringLiteral("ΔY = %1").arg(std::abs(*c.y2 - *c.y1), 0, 'f', 2)
                                 : QStringLiteral("ΔY: —"));
  m_deltaT->setText(c.t1 && c.t2 ? QStringLiteral("ΔT = %1 s").arg(std::abs(*c.t2 - *c.t1), 0, 'f', 1)
                                 : QStringLiteral("ΔT: —"));
}

void CursorControls::changeCursor(CursorId id, std::optional<double> value) {
  cursorOf(m_cursors, id) = value;
  Q_EMIT cursorsChanged(m_cursors);
}

// An unset cursor opens with an empty field. The entry is checked against the extent as it is on
// saving, which can differ from the one at opening; if valueEntry() returns nothing, the cursor
// keeps its value.
void CursorControls::openValueDialog(CursorId id) {
  const std::optional<double> value = cursorOf(m_cursors, id);
  auto* dialog =
      new CursorEntryDialog(tr("Value"), value ? QString::number(*value, 'f', 2) : QString(), {}, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog, id] {
    if (const auto entered = valueEntry(dialog->field()->text(), m_extent.yMin, m_extent.yMax))
      changeCursor(id, entered);
  });
  dialog->open();
}

void CursorControls::openTimeDialog(CursorId id) {
  // Clock times are counted from the earliest sample time, so without one the dialog does not
  // open.
  if (!m_earliest) return;
  // An unset cursor starts at offset 0, the earliest time itself.
  const QString text = clockText(*m_earliest, cursorOf(m_cursors, id).value_or(0));
  auto* dialog = new CursorEntryDialog(tr("Time (HH:mm:ss)"), text, QStringLiteral("HH:mm:ss"), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog, id] {
    // Checked again because a refresh() while the dialog was open may have taken the earliest time
    // away.
    if (!m_earliest) return;
    if (const auto entered = timeEntry(dialog->field()->text(), *m_earliest, std::max(m_extent.tMax, 1.0)))
      changeCursor(id, entered);
  });
  dialog->open();
}

// Only collects text. The opener reads field() once the dialog is accepted and does the parsing,
// so the same dialog serves values and times.
CursorEntryDialog::CursorEntryDialog(const QString& label, const QString& text, const QString& hint,
                                     QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(text)) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Set cursor"));
  column->addWidget(new QLabel(label));
  m_field->setObjectName(QStringLiteral("cursorField"));
  m_field->setPlaceholderText(hint);
  // With the old text selected, typing replaces it at once.
  m_field->selectAll();
  column->addWidget(m_field);
  DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  setMinimumWidth(theme::px(320));
  m_field->setFocus();
}

}  // namespace velmora
