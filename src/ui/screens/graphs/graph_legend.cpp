/*
 * Shows a chip for each watched tag with its colour, last value and a remove button, and opens a
 * palette dialog to change the colour. refresh() rebuilds the chips only when the logger's watches
 * differ from m_shown and otherwise just updates their texts, so chip and watch share an index.
 * The buttons change the logger and leave the chips alone; these follow at the next refresh().
 */
#include "ui/screens/graphs/graph_legend.h"

#include "core/graphs/data_logger.h"
#include "ui/screens/graphs/graph_geometry.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/read_failure.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Given before scaling; theme::px() is applied where it is used.
constexpr double kReasonWidth = 320;

QString rgba(const QColor& c, double alpha) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QColor argb(qint64 color) {
  // The low 32 bits hold alpha, red, green and blue in that order, and fromRgba() keeps the alpha:
  // 0x80FF0000 is a half-transparent red.
  return QColor::fromRgba(QRgb(quint32(color)));
}

// A filled circle of radius 8 in the line's colour.
class ColourDot : public QAbstractButton {
 public:
  explicit ColourDot(const QColor& colour) : m_colour(colour) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(theme::px(16), theme::px(16));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawEllipse(rect());
  }

 private:
  QColor m_colour;
};

}  // namespace

// The logger is not owned here and is used without a null check, so it must exist and outlive the
// legend.
GraphLegend::GraphLegend(DataLogger* logger, QWidget* parent)
    : QWidget(parent), m_logger(logger), m_flow(new FlowLayout(this)) {}

QString GraphLegend::chipText(int index) const {
  // An index without a chip gives an empty text, and the two button getters below give null
  // likewise.
  return index >= 0 && index < m_chips.size() ? m_chips[index].label->text() : QString();
}

QAbstractButton* GraphLegend::colourButton(int index) const {
  return index >= 0 && index < m_chips.size() ? m_chips[index].dot : nullptr;
}

QToolButton* GraphLegend::removeButton(int index) const {
  return index >= 0 && index < m_chips.size() ? m_chips[index].remove : nullptr;
}

void GraphLegend::refresh(bool live) {
  const QList<WatchSeries> watches = m_logger->watches();
  // A chip gets its tag and colours only in makeChip(), so a changed list means building all chips
  // again.
  if (watches != m_shown) {
    for (const Chip& chip : std::as_const(m_chips)) {
      // Deletion waits for the event loop, so the old frame is taken out of the layout now to make
      // room for the new chips.
      m_flow->removeWidget(chip.frame);
      chip.frame->deleteLater();  // its button may be the one that asked for this
    }
    m_chips.clear();
    for (const WatchSeries& watch : watches) {
      m_chips.append(makeChip(watch));
      m_flow->addWidget(m_chips.last().frame);
    }
    // From here on m_chips[i] belongs to watches[i], which the loop below relies on.
    m_shown = watches;
  }
  for (qsizetype i = 0; i < watches.size(); ++i) {
    const QString& tag = watches[i].tag;
    const SampleRing samples = m_logger->samplesFor(tag);
    const std::optional<QString> failure = m_logger->failureFor(tag);
    // A failure takes precedence over the stale mark, and a tag without samples has no value that
    // could be out of date.
    const bool stale = !failure && !live && !samples.isEmpty();
    // A tag that cannot be read shows why instead of its last value.
    QString text =
        legendLabel(watches[i], samples.isEmpty() || failure ? std::nullopt
                                                             : std::optional<double>(samples.last().value));
    QLabel* label = m_chips[i].label;
    if (failure) {
      // The reason in one line of a chip's width; the whole of it on hover.
      const QString reason =
          QFontMetrics(label->font())
              .elidedText(failure->section(QLatin1Char('\n'), 0, 0), Qt::ElideRight, theme::px(kReasonWidth));
      text += QStringLiteral("  ") + read_failure::textWithReason(reason);
    }
    if (stale) text += QStringLiteral(" ") + tr("(stale)");
    // The stale mark and the shortened reason are part of the compared text. When it is unchanged,
    // the tooltip and the styling below are skipped, which matters because refreshes repeat.
    if (label->text() == text) continue;
    label->setText(text);
    label->setToolTip(failure ? read_failure::tip(tag, *failure)
                      : stale ? tr("%1: the last value read, not a current one").arg(tag)
                              : tag);
    const QString tone = stale ? QStringLiteral("dim") : QString();
    if (label->property("tone").toString() != tone) theme::setTone(label, tone);  // a costly re-polish
    read_failure::colourLabel(label, failure.has_value());
  }
  // Without watches the legend hides and takes no space in the surrounding layout.
  setVisible(!watches.isEmpty());
}

GraphLegend::Chip GraphLegend::makeChip(const WatchSeries& watch) {
  const QColor colour = argb(watch.color);
  auto* frame = new QFrame;
  // QLabel is a QFrame too, so the style rule selects by this name; otherwise the label inside
  // would get the border and background as well.
  frame->setObjectName(QStringLiteral("legendChip"));
  frame->setStyleSheet(QStringLiteral("QFrame#legendChip { background: %1; border: 1px solid %2; "
                                      "border-radius: %3px; }")
                           .arg(rgba(colour, 0.18), rgba(colour, 1))
                           .arg(theme::px(15)));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(theme::px(8), theme::px(3), theme::px(4), theme::px(3));
  row->setSpacing(theme::px(6));
  auto* dot = new ColourDot(colour);
  // A copy for the two click handlers: they run long after the list that `watch` refers to is
  // gone. Working by tag and not by index also keeps them right when other watches are removed.
  const QString tag = watch.tag;
  connect(dot, &QAbstractButton::clicked, this, [this, tag] { openColourPicker(tag); });
  row->addWidget(dot);
  // Starts empty, so the same refresh() finds a different text and fills in the label.
  auto* label = new QLabel;
  label->setToolTip(tag);
  theme::setTextSize(label, 11);
  row->addWidget(label);
  auto* remove = new QToolButton;
  remove->setObjectName(QStringLiteral("removeWatch"));
  theme::setStyleProperty(remove, "small", true);
  remove->setIcon(Icons::icon(QStringLiteral("close")));
  connect(remove, &QToolButton::clicked, this, [this, tag] { m_logger->removeWatch(tag); });
  row->addWidget(remove);
  return {frame, dot, label, remove};
}

void GraphLegend::openColourPicker(const QString& tag) {
  auto* dialog = new LineColourDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the choice arrives through this signal. The dialog frees itself
  // when closed, and since the handler holds the tag and no chip, the legend may rebuild its chips
  // meanwhile.
  connect(dialog, &QDialog::accepted, this, [this, dialog, tag] {
    if (dialog->chosen()) m_logger->setWatchColor(tag, *dialog->chosen());
  });
  dialog->open();
}

LineColourDialog::LineColourDialog(QWidget* parent) : QDialog(parent) {
  QVBoxLayout* column = DialogFrame::begin(this, QStringLiteral("Linienfarbe"));
  auto* grid = new QGridLayout;
  grid->setSpacing(theme::px(10));
  for (std::size_t i = 0; i < DataLogger::kPalette.size(); ++i) {
    // Each button's handler captures its own copy of the colour.
    const qint64 color = DataLogger::kPalette[i];
    auto* swatch = new QPushButton;
    swatch->setObjectName(QStringLiteral("swatch"));
    swatch->setCursor(Qt::PointingHandCursor);
    // The style sheet's sizes win over setFixedSize, so the square is set there.
    swatch->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border-radius: %2px; padding: 0; "
                       "min-width: %3px; max-width: %3px; min-height: %3px; max-height: %3px; }")
            .arg(argb(color).name())
            .arg(theme::px(6))
            .arg(theme::px(40)));
    connect(swatch, &QPushButton::clicked, this, [this, color] {
      // Must be set before accept(), which emits accepted; the legend's handler reads chosen() at
      // that moment.
      m_chosen = color;
      accept();
    });
    // Fills rows of four: swatch 5 goes to row 1, column 1, counted from zero.
    grid->addWidget(swatch, int(i) / 4, int(i) % 4);
    m_swatches.append(swatch);
  }
  column->addLayout(grid);
}

}  // namespace velmora
