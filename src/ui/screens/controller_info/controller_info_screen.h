#pragma once

#include "ui/frame/scaffold_shell.h"

#include "core/plc/list_identity.h"

#include <QDateTime>
#include <QTimer>
#include <optional>

class QLabel;
class QLineEdit;
class QGridLayout;
class QToolButton;

namespace velmora {

class BusyRing;
class StatusChip;

// Who the connected controller is (its identity answer), how healthy the link is, and the
// controller's wall clock against the PC's, read from a DINT[7] tag the user names. Refreshes
// once when opened, every 3 s while open and on the refresh button; rebuilds on every change of
// the tag access service.
class ControllerInfoScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  static constexpr int kRefreshMs = 3000;

  explicit ControllerInfoScreen(AppContext* ctx, QWidget* parent = nullptr);

  std::optional<ControllerInfo> identity() const { return m_info; }
  std::optional<QDateTime> controllerTime() const { return m_controllerTime; }
  std::optional<qint64> driftSeconds() const { return m_drift; }
  QLineEdit* clockTagField() const { return m_clockTag; }
  QToolButton* refreshButton() const { return m_refreshButton; }
  // The shown value of a row by its object name ("vendorValue", "driftValue", …).
  QString valueText(const QString& rowName) const;
  QList<StatusChip*> statusChips() const;
  bool identityPending() const;

  // Fetches the identity, then reads the clock; a refresh still running makes this a no-op.
  void refreshNow();
  void saveClockTag();

 protected:
  void retranslate() override;

 private:
  QWidget* buildConnectedBody();
  QGridLayout* addSection(QLayout* column, QLabel*& heading);
  QLabel* addRow(QGridLayout* grid, const QString& name, QLabel*& caption);
  void readClock();
  void clearClock();
  void rebuild();

  QLabel* m_notConnected = nullptr;
  QWidget* m_body = nullptr;
  QToolButton* m_refreshButton = nullptr;

  QLabel* m_identityHeading = nullptr;
  BusyRing* m_identityRing = nullptr;
  QWidget* m_identityRows = nullptr;
  QLabel* m_nameCaption = nullptr;
  QLabel* m_vendorCaption = nullptr;
  QLabel* m_revisionCaption = nullptr;
  QLabel* m_serialCaption = nullptr;
  QLabel* m_productCaption = nullptr;
  QLabel* m_deviceTypeCaption = nullptr;

  QLabel* m_statusHeading = nullptr;
  StatusChip* m_configured = nullptr;
  StatusChip* m_owned = nullptr;
  StatusChip* m_minorFault = nullptr;
  StatusChip* m_majorFault = nullptr;

  QLabel* m_healthHeading = nullptr;
  QLabel* m_uptimeCaption = nullptr;
  QLabel* m_latencyCaption = nullptr;
  QLabel* m_operationsCaption = nullptr;
  QLabel* m_tagFailuresCaption = nullptr;
  QLabel* m_failuresCaption = nullptr;
  QLabel* m_lifeBitCaption = nullptr;

  QLabel* m_clockHeading = nullptr;
  QLabel* m_clockTagLabel = nullptr;
  QLineEdit* m_clockTag = nullptr;
  QToolButton* m_saveClockTag = nullptr;
  QLabel* m_clockHelp = nullptr;
  QLabel* m_controllerTimeCaption = nullptr;
  QLabel* m_pcCaption = nullptr;
  QLabel* m_driftCaption = nullptr;

  std::optional<ControllerInfo> m_info;
  std::optional<QDateTime> m_controllerTime;
  std::optional<qint64> m_drift;
  bool m_busy = false;
  QTimer m_timer;
};

}  // namespace velmora
