#pragma once

#include "core/logging/sample_log.h"
#include "ui/frame/scaffold_shell.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class ElidedLabel;
class EmptyState;
class StatusDot;

struct LoggedTag;

// Configures, starts, stops, clears and exports the background logger: the status card with the
// interval and the buttons, the add row and one card per logged tag with its statistics. The
// logger keeps recording when the screen is closed; the screen only shows its state and follows
// it and the controller link. Export asks for the file (suggesting "Log_{stamp}.csv") and writes
// it on a worker thread.
class LoggingScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit LoggingScreen(AppContext* ctx, QWidget* parent = nullptr);

  QLabel* statusLabel() const { return m_status; }
  QLabel* sampleCountLabel() const { return m_sampleCount; }
  QComboBox* intervalChoice() const { return m_interval; }
  QPushButton* startButton() const { return m_start; }
  QPushButton* stopButton() const { return m_stop; }
  QLabel* connectFirstLabel() const { return m_connectFirst; }
  QPushButton* exportButton() const { return m_export; }
  QPushButton* clearButton() const { return m_clear; }
  QLineEdit* tagField() const { return m_tagField; }
  QComboBox* typeChoice() const { return m_type; }
  QToolButton* addButton() const { return m_add; }
  EmptyState* emptyLabel() const { return m_empty; }
  // The second line of each tag card: its type and, once it has values, its statistics, or why the
  // last step could not read it.
  QStringList tagInfoTexts() const;
  QList<QToolButton*> deleteButtons() const;

  void refresh();

 protected:
  void retranslate() override;

 private:
  struct TagCard {
    QWidget* card = nullptr;
    ElidedLabel* name = nullptr;
    QLabel* info = nullptr;
    QToolButton* remove = nullptr;
  };

  QWidget* buildStatusCard();
  QWidget* buildAddRow();
  void refreshControls();
  void resizeCards(int count);
  void refreshInterval();
  QString infoText(const LoggedTag& tag, const QMap<QString, TagStats>& stats) const;
  void addTag();
  void exportCsv();

  StatusDot* m_dot = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_sampleCount = nullptr;
  QLabel* m_intervalLabel = nullptr;
  QComboBox* m_interval = nullptr;
  QPushButton* m_start = nullptr;
  QPushButton* m_stop = nullptr;
  QLabel* m_connectFirst = nullptr;
  QPushButton* m_export = nullptr;
  QPushButton* m_clear = nullptr;
  QLineEdit* m_tagField = nullptr;
  QComboBox* m_type = nullptr;
  QToolButton* m_add = nullptr;
  QVBoxLayout* m_cardLayout = nullptr;
  QList<TagCard> m_cards;
  EmptyState* m_empty = nullptr;
};

}  // namespace velmora
