/*
 * Paints one symbol in a fixed tile, handing it to the schema or the plan painter according to the
 * template argument.
 */
#include "ui/symbols/plan_symbol_preview.h"

#include "ui/symbols/plan_symbol_painter.h"

#include <QPainter>

#include <algorithm>
#include <type_traits>

namespace velmora {

template <typename Symbol>
SymbolPreview<Symbol>::SymbolPreview(Symbol symbol, QColor colour, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_colour(std::move(colour)) {
  setFixedSize(kSide, kSide);
}

template <typename Symbol>
void SymbolPreview<Symbol>::setSymbol(Symbol symbol) {
  if (symbol == m_symbol) return;
  m_symbol = symbol;
  update();
}

template <typename Symbol>
void SymbolPreview<Symbol>::setColour(const QColor& colour) {
  if (colour == m_colour) return;
  m_colour = colour;
  update();
}

template <typename Symbol>
void SymbolPreview<Symbol>::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // QRectF gives the true middle, 22,22 in a 44-pixel tile; QRect::center() would give 21,21.
  const QPointF centre = QRectF(rect()).center();
  const double size = 0.8 * std::min(width(), height());
  if constexpr (std::is_same_v<Symbol, plans::SchemaSymbol>)
    paintSchemaSymbol(painter, m_symbol, centre, m_colour, size);
  else
    paintPlanSymbol(painter, m_symbol, centre, m_colour, size);
}

// The member bodies live only here, so another symbol type needs its own instantiation line or it
// fails to link.
template class SymbolPreview<plans::SchemaSymbol>;
template class SymbolPreview<plans::PlanSymbol>;

}  // namespace velmora
