#pragma once

#include <QColor>
#include <QFrame>

#include <optional>

class QLabel;

namespace velmora {

class IconLabel;

// The line above an HMI screen's tiles: edit mode, live values with the last cycle time (and
// "slow path" without the background worker) and how many elements could not be read in the last
// cycle, or the request to connect first.
class HmiStatusBar : public QFrame {
  Q_OBJECT
 public:
  explicit HmiStatusBar(QWidget* parent = nullptr);

  void setState(bool editMode, bool connected, std::optional<qint64> lastBatchMs, bool slowPath,
                int unreadable);
  QString text() const;

 private:
  IconLabel* m_icon;
  QLabel* m_text;
  QColor m_colour;
};

}  // namespace velmora
