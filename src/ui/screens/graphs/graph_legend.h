#pragma once

#include "core/graphs/graph_recording.h"

#include <QDialog>
#include <QList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QFrame;
class QLabel;
class QToolButton;

namespace velmora {

class DataLogger;
class FlowLayout;

// One chip per watched tag, in watch order: its colour (a tap picks another), the tag with its last
// value (or, while it cannot be read, why), and a button that stops watching it (its samples go too).
class GraphLegend : public QWidget {
  Q_OBJECT
 public:
  explicit GraphLegend(DataLogger* logger, QWidget* parent = nullptr);

  // Follows the logger: chips are rebuilt only when the watches or their colours changed, the
  // values are updated in place. While values are not live (not recording, or not connected) the
  // last value shown is marked as stale.
  void refresh(bool live);
  void openColourPicker(const QString& tag);

  int chipCount() const { return int(m_chips.size()); }
  QString chipText(int index) const;
  QAbstractButton* colourButton(int index) const;
  QToolButton* removeButton(int index) const;

 private:
  struct Chip {
    QFrame* frame;
    QAbstractButton* dot;
    QLabel* label;
    QToolButton* remove;
  };
  Chip makeChip(const WatchSeries& watch);

  DataLogger* m_logger;
  FlowLayout* m_flow;
  QList<WatchSeries> m_shown;
  QList<Chip> m_chips;
};

// "Linienfarbe": the eight watch colours as squares; a tap chooses one and closes.
class LineColourDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LineColourDialog(QWidget* parent = nullptr);
  std::optional<qint64> chosen() const { return m_chosen; }
  QList<QAbstractButton*> swatches() const { return m_swatches; }

 private:
  std::optional<qint64> m_chosen;
  QList<QAbstractButton*> m_swatches;
};

}  // namespace velmora
