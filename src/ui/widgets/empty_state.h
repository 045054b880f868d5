#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class IconLabel;

// What a screen shows in place of its list or content while there is none, the same on every
// screen: centred in the room it is given, an optional icon, the text, and an optional button
// that says what to do.
class EmptyState : public QWidget {
  Q_OBJECT
 public:
  // Without an icon name only the text shows.
  explicit EmptyState(const QString& iconName = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const;
  // The button under the text, hidden while its text is empty; the screen connects it.
  QPushButton* actionButton() const { return m_action; }
  void setActionText(const QString& text);

 private:
  QLabel* m_text;
  QPushButton* m_action;
};

}  // namespace velmora
