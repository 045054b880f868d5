#pragma once

#include "core/model/plant.h"

#include <QAbstractButton>
#include <QVariantAnimation>

namespace velmora {

// A dummy HVAC component of the simulation panel: its symbol, label and "ON" or "OFF" on a tile
// that turns green while on, changing over 200 ms. A tap toggles it; it is bound to nothing and
// never reaches a controller.
class DummyTile : public QAbstractButton {
  Q_OBJECT
 public:
  explicit DummyTile(const HvacSymbol& dummy, QWidget* parent = nullptr);

  const HvacSymbol& dummy() const { return m_dummy; }
  bool isOn() const { return m_dummy.simulatedOn; }
  // "ON" or "OFF", as the tile shows it.
  QString stateText() const;
  QColor background() const { return m_background; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void toggle();

  HvacSymbol m_dummy;
  QColor m_background;
  QVariantAnimation m_fade;
};

}  // namespace velmora
