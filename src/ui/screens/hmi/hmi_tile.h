#pragma once

#include "core/hmi/hmi_tile_rules.h"
#include "core/model/documents.h"

#include <QPoint>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

class QDropEvent;
class QTimer;
class QToolButton;

namespace velmora {

class DottedPlaceholder;
class HmiSliderRow;
class HmiSymbolView;

// One element of an HMI screen: its symbol, a slider for slider elements, the label and a
// subtitle, with the lock of a switch the user may not operate, and in edit mode a remove button
// and a drag handle. An element whose tag could not be read in the last cycle says so in its
// subtitle and border, with the reason on hover or on a tap that operates nothing. The tile turns the pointer
// into the screen's gestures: a tap, a momentary press of a push button, a long press, slider drags and, in
// edit mode, drag and drop onto another tile. It decides nothing itself beyond what hmi::tapAction allows.
class HmiTile : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLongPressMs = 500;
  static constexpr const char* kMimeType = "application/x-velmora-hmi-tile";

  explicit HmiTile(QWidget* parent = nullptr);

  // Shows the element at this position of the screen with the values and failures known so far;
  // an element without a label shows its kind in the given language.
  void setElement(int index, const HmiWidget& element, const hmi::TagValues& values,
                  const hmi::TagFailures& failures, const hmi::Access& access);

  int index() const { return m_index; }
  const HmiWidget& element() const { return m_element; }
  HmiSymbolView* symbolView() const { return m_symbol; }
  HmiSliderRow* slider() const { return m_slider; }
  QToolButton* removeButton() const { return m_remove; }
  QString label() const { return m_label; }
  QString subtitle() const { return m_subtitle; }
  bool lockShown() const { return m_lock; }
  // The tag that could not be read and why; none while the element shows values.
  const std::optional<hmi::TileFailure>& readFailure() const { return m_failure; }
  bool handleShown() const { return m_handle; }
  // 0 without a dragged tile over this one, 1 with the full drop border.
  double dropHighlight() const { return m_dropLevel; }

 Q_SIGNALS:
  void toggleRequested(int index);
  // A tap on a switch that shows the lock: the user may not write it now.
  void lockedTapped(int index);
  // A tap that operates nothing on an element that cannot be read: the user asks why.
  void readFailureTapped(int index);
  // A push button went down (true) or came up or lost the pointer (false).
  void momentaryPressed(int index, bool down);
  void longPressed(int index);
  void editRequested(int index);
  void removeRequested(int index);
  void moveRequested(int from, int to);
  void sliderDragged(int index, double value);
  void sliderReleased(int index, double value);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void placeChildren();
  void endPress(bool cancelled);
  void startDrag();
  void setDropHover(bool hover);
  // The position a drag from another tile carries, or -1.
  int draggedFrom(const QDropEvent* event) const;

  int m_index = -1;
  HmiWidget m_element;
  hmi::Access m_access;
  QColor m_colour;
  QString m_label;
  QString m_subtitle;
  bool m_lock = false;
  bool m_handle = false;
  std::optional<hmi::TileFailure> m_failure;

  HmiSymbolView* m_symbol;
  HmiSliderRow* m_slider;
  QToolButton* m_remove;
  DottedPlaceholder* m_placeholder;
  QTimer* m_longPress;
  QVariantAnimation m_dropFade;
  double m_dropLevel = 0;

  bool m_pressed = false;
  bool m_momentaryDown = false;
  QPoint m_pressPos;
};

}  // namespace velmora
