/*
 * Provides strips of chips that can be tapped or dragged into the logic views. PaletteChip tells a
 * tap from a drag by m_pressedAt, which is set on press and cleared when a drag starts or the
 * button is released. The derived chips supply the drag data and the painting, and the palettes
 * turn a chip's plain tap into a signal carrying the block type or snippet text.
 */
#include "ui/screens/logic/logic_palettes.h"

#include "core/logic/code_snippets.h"
#include "core/logic/logic_blocks.h"
#include "ui/screens/logic/logic_parts.h"
#include "ui/screens/logic/snippet_editor.h"
#include "ui/symbols/logic_network_view.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextOption>

namespace velmora {

namespace {

constexpr int kBlockStripHeight = 74;
constexpr int kSnippetStripHeight = 48;
constexpr int kStripPadding = 6;

QFont labelFont(double size, QFont::Weight weight = QFont::Normal) {
  QFont font(QStringLiteral("Roboto"));
  font.setPixelSize(theme::px(size));
  font.setWeight(weight);
  return font;
}

class BlockChip : public PaletteChip {
 public:
  explicit BlockChip(LogicBlockType type)
      : PaletteChip([type] { return logicBlockMime(type); }, 0.3), m_type(type) {
    setObjectName(QStringLiteral("blockChip"));
    name();
    // The strip's height less the row's padding above and below: 74 - 2 * 6 = 62.
    setFixedSize(theme::px(92), theme::px(kBlockStripHeight - 2 * kStripPadding));
  }

 protected:
  void changeEvent(QEvent* event) override {
    // Name and tooltip are stored in the widget and must be set again in the new language; the
    // painted label is fetched at each painting.
    if (event->type() == QEvent::LanguageChange) name();
    PaletteChip::changeEvent(event);
  }

  void name() {
    setAccessibleName(logic::blockLabel(m_type));
    setToolTip(logic::blockLabel(m_type));
  }

  void paintChip(QPainter& p) const override {
    const QColor colour = logicBlockColour(m_type);
    // Moved in by half a pixel so that the one-pixel outline lies fully inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withOpacity(colour, 0.5), 1));
    p.setBrush(withOpacity(colour, 0.1));
    p.drawRoundedRect(box, theme::px(6), theme::px(6));
    const QFont symbolFont = logicCodeFont(theme::px(15), QFont::Bold);
    const QFont captionFont = labelFont(9);
    const double symbolHeight = QFontMetricsF(symbolFont).height();
    const double captionHeight = 2 * QFontMetricsF(captionFont).lineSpacing();
    // Centres symbol and caption as one block, with room for two caption lines. In a height of 62,
    // a symbol of 20 and lines of 11 give (62 - 20 - 22) / 2 = 10.
    const double top = (height() - symbolHeight - captionHeight) / 2;
    p.setFont(symbolFont);
    p.setPen(colour);
    p.drawText(QRectF(0, top, width(), symbolHeight), Qt::AlignCenter, logic::blockSymbol(m_type));
    p.setFont(captionFont);
    p.setPen(theme::kText);
    // Long German words break inside the word rather than run past the chip.
    QTextOption wrap(Qt::AlignHCenter | Qt::AlignTop);
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.drawText(QRectF(1, top + symbolHeight, width() - 2, captionHeight), logic::blockLabel(m_type), wrap);
  }

 private:
  LogicBlockType m_type;
};

class SnippetChip : public PaletteChip {
 public:
  // The text is copied into the function, so the chip does not depend on the snippet living on. An
  // opacity of 1.0 means no fading during a drag.
  explicit SnippetChip(const logic::CodeSnippet& snippet)
      : PaletteChip([text = snippet.text] { return SnippetEditor::snippetMime(text); }, 1.0),
        m_label(snippet.label) {
    setObjectName(QStringLiteral("snippetChip"));
    setAccessibleName(m_label);
    // Must be the font paintChip uses, or the measured width would not fit the label.
    const QFontMetrics metrics(labelFont(12, QFont::DemiBold));
    setFixedSize(metrics.horizontalAdvance(m_label) + theme::px(28), theme::px(32));
  }

 protected:
  void paintChip(QPainter& p) const override {
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withOpacity(theme::kCyanAccent, 0.5), 1));
    p.setBrush(withOpacity(theme::kCyanAccent, 0.1));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(labelFont(12, QFont::DemiBold));
    p.setPen(theme::kText);
    p.drawText(rect(), Qt::AlignCenter, m_label);
  }

 private:
  QString m_label;
};

}  // namespace

// dragData is called anew for each drag, because QDrag takes ownership of the data it is given.
PaletteChip::PaletteChip(std::function<QMimeData*()> dragData, double opacityWhileDragged, QWidget* parent)
    : QWidget(parent), m_dragData(std::move(dragData)), m_draggedOpacity(opacityWhileDragged) {
  setCursor(Qt::OpenHandCursor);
}

void PaletteChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (m_dragging) p.setOpacity(m_draggedOpacity);
  paintChip(p);
}

void PaletteChip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_pressedAt = event->position().toPoint();
}

void PaletteChip::mouseMoveEvent(QMouseEvent* event) {
  // Below the drag distance the press can still become a tap. With a distance of 10, a move of 6
  // across and 3 down (9) does nothing, and 6 and 4 starts the drag.
  if (!m_pressedAt ||
      (event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
    return;
  const QPoint hotSpot = *m_pressedAt;
  // Cleared before the drag, so that neither a later move starts another one nor a release counts
  // as a tap.
  m_pressedAt.reset();
  auto* drag = new QDrag(this);
  drag->setMimeData(m_dragData());
  // Taken before m_dragging is set, so the picture under the pointer has full opacity and only the
  // chip left behind fades.
  drag->setPixmap(grab());
  drag->setHotSpot(hotSpot);
  m_dragging = true;
  update();
  // exec handles events until the drop, and the chip may be deleted meanwhile; the guard then
  // turns null and the members are left alone.
  QPointer<PaletteChip> self(this);
  drag->exec(Qt::CopyAction);
  if (!self) return;
  m_dragging = false;
  update();
}

void PaletteChip::mouseReleaseEvent(QMouseEvent* event) {
  // Read before the reset below. Releasing outside the chip abandons the tap.
  const bool tap = m_pressedAt && rect().contains(event->position().toPoint());
  m_pressedAt.reset();
  if (tap) Q_EMIT tapped();
}

PaletteStrip::PaletteStrip(int height, QWidget* parent) : QScrollArea(parent), m_row(new QHBoxLayout) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setFixedHeight(theme::px(height));
  auto* content = new QWidget;
  content->setLayout(m_row);
  m_row->setContentsMargins(theme::px(12), theme::px(kStripPadding), theme::px(12), theme::px(kStripPadding));
  m_row->setSpacing(theme::px(8));
  m_row->addStretch();
  setWidget(content);
}

void PaletteStrip::setChips(const QList<PaletteChip*>& chips) {
  // Deleted later rather than at once, so that a chip whose event handler is still running stays
  // valid until it ends.
  for (PaletteChip* chip : m_chips) chip->deleteLater();
  m_chips = chips;
  // Inserting from index 0 keeps the new chips in order ahead of the stretch, which holds them to
  // the start of the strip.
  for (int i = 0; i < chips.size(); ++i) m_row->insertWidget(i, chips[i]);
}

BlockPalette::BlockPalette(QWidget* parent) : PaletteStrip(kBlockStripHeight, parent) {
  setObjectName(QStringLiteral("blockPalette"));
  QList<PaletteChip*> chips;
  for (LogicBlockType type : enumValues<LogicBlockType>()) {
    auto* chip = new BlockChip(type);
    connect(chip, &PaletteChip::tapped, this, [this, type] { Q_EMIT tapped(type); });
    chips.append(chip);
  }
  setChips(chips);
}

SnippetPalette::SnippetPalette(QWidget* parent) : PaletteStrip(kSnippetStripHeight, parent) {
  setObjectName(QStringLiteral("snippetPalette"));
}

void SnippetPalette::showSnippetsOf(LogicStyle style) {
  // The detail screen calls this on each refresh during editing; the early return keeps the chips
  // instead of rebuilding them.
  if (m_style == style) return;
  m_style = style;
  QList<PaletteChip*> chips;
  for (const logic::CodeSnippet& snippet : logic::snippetsFor(style)) {
    auto* chip = new SnippetChip(snippet);
    connect(chip, &PaletteChip::tapped, this, [this, text = snippet.text] { Q_EMIT tapped(text); });
    chips.append(chip);
  }
  setChips(chips);
}

}  // namespace velmora
