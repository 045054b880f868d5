#pragma once

#include "ui/frame/scaffold_shell.h"

#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class SegmentedChoice;
class TapRow;

// The program-wide settings: language, display size and polling periods, the ways to user
// management, the audit log and the about page, and the connection history, whose entries set the
// connection parameters when tapped. Every choice writes through SettingsService at once; the
// screen shows the service's state and follows its changes.
class SettingsScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit SettingsScreen(AppContext* ctx, QWidget* parent = nullptr);

  SegmentedChoice* languageChoice() const { return m_language; }
  SegmentedChoice* scaleChoice() const { return m_scale; }
  SegmentedChoice* hmiPollChoice() const { return m_hmiPoll; }
  SegmentedChoice* autoSyncChoice() const { return m_autoSync; }
  QPushButton* clearHistoryButton() const { return m_clearHistory; }
  QLabel* emptyHistoryLabel() const { return m_emptyHistory; }
  // One card per history entry, most recent first.
  QList<TapRow*> historyCards() const;

  void refresh();

 protected:
  void retranslate() override;

 private:
  struct Row {
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
  };
  struct HistoryCard {
    TapRow* card = nullptr;
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
  };

  QWidget* buildVersionCard();
  QWidget* buildAppearanceCard();
  QWidget* buildPollingCard();
  QWidget* buildNavigationCard();
  QWidget* buildHistoryHeading();
  TapRow* addNavigationRow(QVBoxLayout* card, const QString& icon, Row& row);
  void resizeHistory(int count);
  void useHistoryEntry(int index);

  Row m_versionRow;
  Row m_languageRow;
  Row m_scaleRow;
  Row m_hmiPollRow;
  Row m_autoSyncRow;
  Row m_usersRow;
  Row m_logRow;
  Row m_aboutRow;
  SegmentedChoice* m_language = nullptr;
  SegmentedChoice* m_scale = nullptr;
  SegmentedChoice* m_hmiPoll = nullptr;
  SegmentedChoice* m_autoSync = nullptr;
  QLabel* m_historyHeading = nullptr;
  QPushButton* m_clearHistory = nullptr;
  QLabel* m_emptyHistory = nullptr;
  QVBoxLayout* m_historyLayout = nullptr;
  QList<HistoryCard> m_historyCards;
};

}  // namespace velmora
