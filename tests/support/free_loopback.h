#pragma once

// A loopback address where nothing listens on a port, for tests that need a refused connection.

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

namespace velmora::testing {

// The first of 127.0.0.9 … 127.0.0.254 where the port can be taken (so nothing listens there);
// the port is let go again at once. Empty when every one is taken.
inline QString refusingLoopbackAddress(quint16 port) {
  for (int last = 9; last < 255; ++last) {
    const QString address = QStringLiteral("127.0.0.%1").arg(last);
    QTcpServer probe;
    if (probe.listen(QHostAddress(address), port)) return address;
  }
  return {};
}

}  // namespace velmora::testing
