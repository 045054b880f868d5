/*
 * Turns a left click or one of three keys into clicked(), and leaves the other buttons and keys to
 * QFrame.
 */
#include "ui/widgets/tap_row.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velmora {

TapRow::TapRow(QWidget* parent) : QFrame(parent) {
  setProperty("tap", true);
  // Makes Qt repaint the row when the pointer enters or leaves it.
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
}

void TapRow::mousePressEvent(QMouseEvent* event) {
  // Accepting the press makes this row receive the release.
  if (event->button() == Qt::LeftButton)
    event->accept();
  else
    QFrame::mousePressEvent(event);
}

void TapRow::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the row emits nothing, so a press can be called off by dragging away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    Q_EMIT clicked();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void TapRow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    Q_EMIT clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace velmora
