#pragma once

// velmora-plcsim run as a child process on a loopback address and a free port, for tests that
// connect to a controller; ended (by its own pid) when the object goes away.

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace velmora::testing {

class PlcSimProcess {
 public:
  PlcSimProcess(const QString& tagFile, const QString& address = QStringLiteral("127.0.0.2"))
      : m_address(address) {
    m_process.setProgram(QStringLiteral(VELMORA_PLCSIM));
    m_process.setArguments({QStringLiteral("--tags"), tagFile, QStringLiteral("--address"), address,
                            QStringLiteral("--port"), QStringLiteral("0")});
    m_process.start();
    if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(10000)) return;
    const QString line = QString::fromUtf8(m_process.readLine());
    const auto match = QRegularExpression(QStringLiteral("ready on [0-9.]+:(\\d+)")).match(line);
    if (match.hasMatch()) m_port = quint16(match.captured(1).toUInt());
  }
  ~PlcSimProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) m_process.kill();
    m_process.waitForFinished(3000);
  }

  // 0 when the simulator did not start.
  quint16 port() const { return m_port; }
  QString address() const { return m_address; }
  QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

 private:
  QProcess m_process;
  QString m_address;
  quint16 m_port = 0;
};

}  // namespace velmora::testing
