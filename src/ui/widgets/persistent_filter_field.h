#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace velmora {

class FilterStore;

// The property of a search field whose text Escape clears (instead of leaving the screen).
inline constexpr char kClearsOnEscape[] = "clearsOnEscape";

// The search field above a list screen's list. It starts with the text remembered for its id,
// stores every edit in the FilterStore and reports it through the callback. A remembered text is
// reported once right after the field is first shown, so the screen filters from the start.
class PersistentFilterField : public QWidget {
  Q_OBJECT
 public:
  using ChangeCallback = std::function<void(const QString& text)>;

  PersistentFilterField(FilterStore* store, const QString& id, ChangeCallback onChanged,
                        QWidget* parent = nullptr);

  QString text() const;
  // Where the text is remembered in the FilterStore.
  QString id() const { return m_id; }
  // What the empty field shows ("Filter" unless set); also the field's accessible name.
  void setPlaceholder(const QString& text);
  QLineEdit* editor() const { return m_editor; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void onTextChanged(const QString& text);
  void placeClearButton();

  FilterStore* m_store;
  QString m_id;
  ChangeCallback m_onChanged;
  QLineEdit* m_editor;
  QToolButton* m_clear;
  bool m_shownOnce = false;
};

}  // namespace velmora
