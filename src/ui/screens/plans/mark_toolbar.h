#pragma once

#include "ui/screens/plans/mark_overlay.h"

#include <QDialog>
#include <QMap>
#include <QWidget>

class QHBoxLayout;
class QPlainTextEdit;
class QToolButton;

namespace velmora {

class PlanService;

// The marking tools over a plan: the seven tools (the active one highlighted; pressing it again
// goes back to viewing), the colour, "Delete selected" while a mark is selected, "Undo" while the
// store can undo, and "Clear marks" after a question. The screen puts its own buttons into
// trailingLayout().
class MarkToolbar : public QWidget {
  Q_OBJECT
 public:
  MarkToolbar(MarkOverlay* marks, PlanService* store, QWidget* parent = nullptr);

  QToolButton* toolButton(MarkOverlay::Tool tool) const { return m_tools.value(tool); }
  QToolButton* colourButton() const { return m_colour; }
  QToolButton* deleteButton() const { return m_delete; }
  QToolButton* undoButton() const { return m_undo; }
  QToolButton* clearButton() const { return m_clear; }
  QHBoxLayout* trailingLayout() const { return m_trailing; }
  // Asks "Remove all marks on all pages?" and clears them on "Delete".
  void askClear();
  void chooseColour();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void refresh();

  MarkOverlay* m_marks;
  PlanService* m_store;
  QMap<MarkOverlay::Tool, QToolButton*> m_tools;
  QToolButton* m_colour;
  QToolButton* m_delete;
  QToolButton* m_undo;
  QToolButton* m_clear;
  QHBoxLayout* m_trailing;
};

// "Pick color": seven swatches; a tap picks one and closes.
class ColourDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr qint64 kColours[] = {0xFFFF1744, 0xFFFF9100, 0xFF00E676, 0xFF2979FF,
                                        0xFFFFEA00, 0xFFD500F9, 0xFF000000};
  explicit ColourDialog(QWidget* parent = nullptr);
  qint64 chosen() const { return m_chosen; }

 private:
  qint64 m_chosen = kColours[0];
};

// "Comment": the text of a text mark, up to three lines.
class MarkTextDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MarkTextDialog(QWidget* parent = nullptr);
  QString text() const;
  QPlainTextEdit* field() const { return m_field; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* m_field;
};

}  // namespace velmora
