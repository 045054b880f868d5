/*
 * Fills a scrolling three-column grid with one button per value of a symbol enum, which the
 * schemaSymbols flag picks, and closes on the first choice. The constructor makes the cells and
 * records their names in the same order. A click hands the cell's name to choose(), which stores
 * it and accepts the dialog. Until then the chosen name is empty, and it stays so when the dialog
 * is cancelled.
 */
#include "ui/screens/plans/symbol_chooser.h"

#include "core/model/enum_names.h"
#include "core/plans/plan_symbols.h"
#include "ui/symbols/plan_symbol_preview.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

// A cell of the grid: the preview over the label, one button for mouse and keyboard.
template <typename Symbol>
QToolButton* cell(Symbol symbol, const QColor& colour) {
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("symbolCell"));
  button->setAccessibleName(plans::symbolLabel(symbol));
  button->setAutoRaise(true);
  button->setFixedWidth(theme::px(104));
  auto* column = new QVBoxLayout(button);
  column->setContentsMargins(4, 6, 4, 6);
  column->setSpacing(4);
  auto* preview = new SymbolPreview<Symbol>(symbol, colour);
  // Clicks pass through the preview, and through the label below, to the button, so the whole cell
  // reacts as one.
  preview->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(preview, 0, Qt::AlignHCenter);
  auto* label = new QLabel(plans::symbolLabel(symbol));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(true);
  theme::setTextSize(label, 10);
  // Two lines of text and 2 pixels to spare; measured after the text size is set, since the line
  // spacing depends on it.
  label->setMaximumHeight(2 * label->fontMetrics().lineSpacing() + 2);
  column->addWidget(label);
  // A tool button takes its size hint from its own text and icon, not from a layout inside it, so
  // the height is given here. The 20 covers the margins and spacing, 6 + 6 + 4, with 4 left over.
  button->setMinimumHeight(preview->height() + label->maximumHeight() + 20);
  return button;
}

}  // namespace

SymbolChooser::SymbolChooser(bool schemaSymbols, const QColor& colour, QWidget* parent) : QDialog(parent) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Choose symbol"));
  auto* grid = new QGridLayout;
  grid->setSpacing(theme::px(4));
  const auto add = [&](auto values) {
    int i = 0;
    for (const auto symbol : values) {
      const QString name = plans::symbolName(symbol);
      m_names.append(name);
      QToolButton* button = cell(symbol, colour);
      connect(button, &QToolButton::clicked, this, [this, name] { choose(name); });
      // Fills row by row: the eighth symbol, i = 7, goes to row 2, column 1.
      grid->addWidget(button, i / 3, i % 3);
      ++i;
    }
  };
  if (schemaSymbols)
    add(enumValues<plans::SchemaSymbol>());
  else
    add(enumValues<plans::PlanSymbol>());
  auto* cells = new QWidget;
  cells->setLayout(grid);
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("symbolGrid"));
  area->setWidget(cells);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFixedSize(theme::px(360), theme::px(420));
  column->addWidget(area);
  DialogFrame::addButtons(this, QString(), tr("Cancel"))->hide();
}

void SymbolChooser::choose(const QString& name) {
  // Stored before accept(), because a listener to accepted() may ask for chosen() at once.
  m_chosen = name;
  accept();
}

}  // namespace velmora
