#pragma once

// A small tile showing one plan or schema symbol, as the symbol chooser lists them.

#include "core/plans/plan_symbols.h"

#include <QColor>
#include <QWidget>

namespace velmora {

// Draws one symbol of the library `Symbol` (plans::SchemaSymbol or plans::PlanSymbol) at its
// centre, 0.8 of its shorter side high, on a transparent background. Fixed at 44 × 44 pixels.
template <typename Symbol>
class SymbolPreview : public QWidget {
 public:
  static constexpr int kSide = 44;

  explicit SymbolPreview(Symbol symbol, QColor colour, QWidget* parent = nullptr);

  Symbol symbol() const { return m_symbol; }
  QColor colour() const { return m_colour; }
  // Each repaints the tile when the value changes.
  void setSymbol(Symbol symbol);
  void setColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Symbol m_symbol;
  QColor m_colour;
};

using SchemaSymbolPreview = SymbolPreview<plans::SchemaSymbol>;
using PlanSymbolPreview = SymbolPreview<plans::PlanSymbol>;

extern template class SymbolPreview<plans::SchemaSymbol>;
extern template class SymbolPreview<plans::PlanSymbol>;

}  // namespace velmora
