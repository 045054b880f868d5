#pragma once

#include "core/model/plant.h"
#include "core/plc/list_identity.h"
#include "core/plc/plc_value.h"
#include "ui/frame/scaffold_shell.h"

#include <QColor>
#include <QList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class BusyRing;
class IconLabel;
class StatusDot;

// Where the user sets the controller's address, tests its port, connects and disconnects, searches
// the network for controllers and (as programmer) starts and stops the process through a control
// tag. The fields are filled once from the project store when the screen opens; the status tile,
// the error line and the buttons follow EipService live. Leaving the screen does not disconnect.
class ConnectionScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit ConnectionScreen(AppContext* ctx, QWidget* parent = nullptr);

  QLineEdit* ipField() const { return m_ip; }
  QLineEdit* slotField() const { return m_slot; }
  QLineEdit* portField() const { return m_port; }
  QLineEdit* controlTagField() const { return m_controlTag; }
  QPushButton* testButton() const { return m_test; }
  QPushButton* connectButton() const { return m_connect; }
  QPushButton* disconnectButton() const { return m_disconnect; }
  QPushButton* startButton() const { return m_start; }
  QPushButton* stopButton() const { return m_stop; }
  QPushButton* searchButton() const { return m_search; }
  QWidget* controllerSection() const { return m_controller; }
  bool searching() const { return m_searching; }
  const QList<DiscoveredDevice>& devices() const { return m_devices; }
  // The "Use IP" button of each device card, in the order of devices().
  QList<QPushButton*> useIpButtons() const;
  // The control tag's status line; empty while it is not shown.
  QString controlStatusText() const;
  QColor controlStatusColour() const;
  QString statusText() const;
  // The service's error text; empty while the error line is hidden.
  QString errorText() const;
  // The life-bit heart's colour; invalid while the heart is hidden.
  QColor heartColour() const;

  void refresh();

 protected:
  void retranslate() override;

 private:
  QWidget* buildFieldsCard();
  QWidget* buildControllerSection();
  QWidget* buildSearch();
  QWidget* buildStatusTile();
  // Shows why the target cannot be used, if it cannot.
  bool refuseTarget(const PlcConfig& target);
  void testTcp();
  void connectToController();
  void disconnectFromController();
  void runDiscovery();
  void showDevices();
  void writeControl(qint64 value);
  void showControlResult(qint64 value, const PlcWriteResult& written, std::optional<qint64> readBack);

  QLineEdit* m_ip = nullptr;
  QLineEdit* m_slot = nullptr;
  QLineEdit* m_port = nullptr;
  QLabel* m_ipLabel = nullptr;
  QLabel* m_slotLabel = nullptr;
  QLabel* m_portLabel = nullptr;
  QPushButton* m_test = nullptr;
  QPushButton* m_connect = nullptr;
  QPushButton* m_disconnect = nullptr;

  QWidget* m_controller = nullptr;
  QLabel* m_controllerHeading = nullptr;
  QLabel* m_controlTagLabel = nullptr;
  QLineEdit* m_controlTag = nullptr;
  QPushButton* m_start = nullptr;
  QPushButton* m_stop = nullptr;
  QWidget* m_controlStatus = nullptr;
  StatusDot* m_controlDot = nullptr;
  QLabel* m_controlStatusLabel = nullptr;
  QLabel* m_connectFirst = nullptr;
  QLabel* m_keyswitchNote = nullptr;

  QPushButton* m_search = nullptr;
  BusyRing* m_ring = nullptr;
  QLabel* m_foundHeading = nullptr;
  QVBoxLayout* m_deviceLayout = nullptr;
  QList<QPushButton*> m_useIp;

  QLabel* m_statusHeading = nullptr;
  StatusDot* m_statusDot = nullptr;
  QLabel* m_statusLabel = nullptr;
  IconLabel* m_heart = nullptr;
  QLabel* m_error = nullptr;

  bool m_searching = false;
  bool m_connecting = false;  // a connection attempt is running
  QList<DiscoveredDevice> m_devices;
  std::optional<qint64> m_controlValue;  // read back after the last start or stop
};

}  // namespace velmora
