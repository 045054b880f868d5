#pragma once

#include "ui/screens/graphs/graph_geometry.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace velmora {

enum class CursorId { y1, y2, t1, t2 };

// Under the chart: the zoom window, a slider and an editable value for each of the four cursors,
// their differences and a button that clears the cursors. It shows the state it is given and reports every
// change the user makes; the screen keeps the state.
class CursorControls : public QWidget {
  Q_OBJECT
 public:
  explicit CursorControls(QWidget* parent = nullptr);

  // zoomSeconds 0 is the whole recording. Sliders show each cursor clamped into the current
  // range; the cursors themselves stay as they are.
  void refresh(const GraphExtent& extent, const std::optional<MicroDateTime>& earliest, int zoomSeconds,
               const GraphCursors& cursors);

  QSlider* slider(CursorId id) const { return m_sliders[std::size_t(id)]; }
  QToolButton* valueButton(CursorId id) const { return m_values[std::size_t(id)]; }
  QToolButton* zoomChip(int index) const { return m_zoomChips[std::size_t(index)]; }
  QLabel* deltaY() const { return m_deltaY; }
  QLabel* deltaT() const { return m_deltaT; }
  QPushButton* clearButton() const { return m_clear; }
  // The value range of the Y sliders and the end of the T sliders.
  double sliderLow(CursorId id) const;
  double sliderHigh(CursorId id) const;

  // The dialogs behind a tap on a cursor's value: a number for Y, a clock time for T (only once
  // there are samples).
  void openValueDialog(CursorId id);
  void openTimeDialog(CursorId id);

 Q_SIGNALS:
  void zoomChosen(int seconds);
  void cursorsChanged(const GraphCursors& cursors);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  QWidget* cursorColumn(CursorId id);
  void changeCursor(CursorId id, std::optional<double> value);

  std::array<QSlider*, 4> m_sliders{};
  std::array<QToolButton*, 4> m_values{};
  std::array<QToolButton*, 4> m_zoomChips{};
  QButtonGroup* m_zoomGroup;
  QLabel* m_deltaY;
  QLabel* m_deltaT;
  QLabel* m_zoomLabel;
  QPushButton* m_clear;
  GraphExtent m_extent;
  std::optional<MicroDateTime> m_earliest;
  GraphCursors m_cursors;
};

// "Set cursor" with one focused field and "Cancel" / "Save".
class CursorEntryDialog : public QDialog {
  Q_OBJECT
 public:
  CursorEntryDialog(const QString& label, const QString& text, const QString& hint,
                    QWidget* parent = nullptr);
  QLineEdit* field() const { return m_field; }

 private:
  QLineEdit* m_field;
};

}  // namespace velmora
