#pragma once

#include <QAbstractButton>

class QPainter;

namespace velmora {

// An on/off switch with its caption at the right: a rounded track that fills with the primary
// colour and a knob that sits at the right while on. Checkable; toggled() reports changes.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ToggleSwitch(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;

  // The track and knob alone, for switches painted into a table's cells.
  static void paintTrack(QPainter& painter, const QRectF& track, bool on, bool enabled);
  static QSizeF trackSize();

 protected:
  void paintEvent(QPaintEvent*) override;
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace velmora
