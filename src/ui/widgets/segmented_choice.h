#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace velmora {

// A row of joined checkable buttons of which at most one is chosen, each standing for a value.
// Showing a value that is none of the options leaves every button unchecked.
class SegmentedChoice : public QWidget {
  Q_OBJECT
 public:
  explicit SegmentedChoice(QWidget* parent = nullptr);

  // Adds an option at the end; gives its button (for its text and tests).
  QToolButton* addOption(const QVariant& value, const QString& text = QString());
  QToolButton* button(int index) const { return m_buttons.value(index); }
  int count() const { return int(m_buttons.size()); }
  void setOptionText(int index, const QString& text);

  // Checks the option of this value without emitting chosen().
  void setValue(const QVariant& value);
  // The value of the checked option, or an invalid QVariant.
  QVariant value() const;

 Q_SIGNALS:
  // Emitted when the user picks an option.
  void chosen(const QVariant& value);

 private:
  void updateSegments();

  QButtonGroup* m_group;
  QList<QToolButton*> m_buttons;
  QList<QVariant> m_values;
};

}  // namespace velmora
