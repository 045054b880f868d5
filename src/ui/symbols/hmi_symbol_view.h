#pragma once

#include "core/hmi/hmi_symbols.h"
#include "core/model/documents.h"

#include <QList>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace velmora {

// Draws one HMI element as its symbol (lamp, gauge, tank, …) for a dark background, filling the
// space it is given. Conveyors, motors, pumps and tanks move while they are on and the view may
// animate.
class HmiSymbolView : public QWidget {
  Q_OBJECT
 public:
  explicit HmiSymbolView(QWidget* parent = nullptr);
  // Element, current value (none = unknown), lamp list of a BOOL traffic light (none otherwise),
  // animate flag. Repaints only when the derived painter state changes.
  void setState(const HmiWidget& element, std::optional<double> value, std::optional<QList<bool>> lamps,
                bool animate);
  int repaintCount() const;  // paints done so far (for tests of the repaint rule)

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void updateAnimation();

  HmiWidget m_element;
  std::optional<double> m_value;
  std::optional<QList<bool>> m_lamps;
  bool m_animate = false;
  HmiSymbolState m_state;
  QVariantAnimation* m_animation = nullptr;
  int m_repaintCount = 0;
};

}  // namespace velmora
