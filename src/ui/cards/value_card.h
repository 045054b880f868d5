#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class ElidedLabel;

// The frame of a card that shows one tag's value and writes a typed one (an analog signal, a
// saved variable): the title line with the name, the type and, for programmers, edit and delete;
// the tag; the value line with the value, the field and "Write"; and the reason a typed value was
// not written, under the field. The card puts its own pieces into the lines.
class ValueCard : public QFrame {
  Q_OBJECT
 public:
  QLabel* valueLabel() const { return m_value; }
  QLineEdit* valueField() const { return m_field; }
  QPushButton* writeButton() const { return m_write; }
  QToolButton* editButton() const { return m_edit; }
  QToolButton* deleteButton() const { return m_delete; }
  QLabel* refusalLabel() const { return m_refusal; }

  // Why the typed value was not written; empty hides the line. Typing again hides it too.
  void showRefusal(const QString& reason);

 Q_SIGNALS:
  void writeRequested();
  void editRequested();
  void deleteRequested();

 protected:
  explicit ValueCard(QWidget* parent = nullptr);

  // The lines, for the card's own pieces: the value line holds the value at 0, then a stretch, the
  // field and "Write".
  QHBoxLayout* titleLine() const { return m_titleLine; }
  QHBoxLayout* valueLine() const { return m_valueLine; }
  QVBoxLayout* column() const { return m_column; }
  ElidedLabel* nameLabel() const { return m_name; }

  // The name, the type and the tag ("—" without one).
  void showTexts(const QString& name, const QString& type, const QString& tag);
  // Edit and delete show for programmers; the field takes input when the user may write, "Write"
  // when the tag can be written too.
  void showRights(bool programmer, bool mayWrite, bool canWrite);
  void retranslateFrame();

 private:
  void showWhyNot();

  QVBoxLayout* m_column;
  QHBoxLayout* m_titleLine;
  QHBoxLayout* m_valueLine;
  ElidedLabel* m_name;
  QLabel* m_type;
  QToolButton* m_edit;
  QToolButton* m_delete;
  ElidedLabel* m_tag;
  QLabel* m_value;
  QLineEdit* m_field;
  QPushButton* m_write;
  QLabel* m_refusal;
  bool m_mayWrite = true;
};

}  // namespace velmora
