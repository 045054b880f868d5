#pragma once

#include <QWidget>

namespace velmora {

// Marks the place an HMI element leaves while it is dragged: an amber, lightly filled rounded box
// with a dim "move" icon in its centre.
class DottedPlaceholder : public QWidget {
  Q_OBJECT
 public:
  explicit DottedPlaceholder(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace velmora
