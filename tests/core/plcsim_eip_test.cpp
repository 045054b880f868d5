// velmora-plcsim answering ListIdentity over UDP and sessions over TCP, on loopback only.

#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

namespace velmora {
namespace {

const QHostAddress kLoopback(QStringLiteral("127.0.0.1"));

// Reads a little-endian field at a byte offset. There is no bounds check, so the buffer must hold
// at least two bytes from there on.
quint16 u16(const QByteArray& b, int at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, int at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}

// Builds a request with a 24-byte header: command at 0, payload length at 2, session at 4 and an
// eight-byte context at 12. The other header bytes stay zero. The length leaves out the header, so
// a 4-byte payload gives length 4 and 28 bytes in all.
QByteArray request(quint16 command, quint32 session = 0, const QByteArray& payload = {}) {
  QByteArray r(24, '\0');
  qToLittleEndian<quint16>(command, r.data());
  qToLittleEndian<quint16>(quint16(payload.size()), r.data() + 2);
  qToLittleEndian<quint32>(session, r.data() + 4);
  r.replace(12, 8, "context!");
  return r + payload;
}

// Reads one encapsulation frame from the stream.
QByteArray readFrame(QTcpSocket& socket) {
  QByteArray frame;
  // The total is unknown until the header is complete, so the target starts at 24 and is then
  // worked out anew from the length field.
  auto wanted = [&] { return frame.size() < 24 ? 24 : 24 + u16(frame, 2); };
  while (frame.size() < wanted()) {
    // After 3 seconds without data, or on a closed connection, the partial frame is returned; its
    // size shows that it is incomplete.
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(3000)) break;
    // Asking for no more than the missing bytes leaves a following frame in the socket for the
    // next call.
    frame += socket.read(wanted() - frame.size());
  }
  return frame;
}

// Checks an identity reply, which is the same over UDP and TCP. The 63 bytes are the fixed part up
// to and including the name length at offset 62. A failed ASSERT leaves this helper but not the
// calling test.
void expectIdentity(const QByteArray& reply, quint16 port) {
  ASSERT_GE(reply.size(), 63);
  EXPECT_EQ(u16(reply, 0), 0x0063);
  EXPECT_EQ(u16(reply, 2), reply.size() - 24);
  // The server must return the sender's context unchanged.
  EXPECT_EQ(reply.mid(12, 8), QByteArray("context!"));
  EXPECT_EQ(u16(reply, 24), 1);       // item count
  EXPECT_EQ(u16(reply, 26), 0x000C);  // identity item
  // The port belongs to an embedded socket address, which is in network byte order, unlike the
  // little-endian fields around it.
  EXPECT_EQ(qFromBigEndian<quint16>(reply.constData() + 34), port);
  EXPECT_EQ(u16(reply, 48), 1);    // vendor
  EXPECT_EQ(u16(reply, 50), 14);   // device type
  EXPECT_EQ(u16(reply, 52), 166);  // product code
  EXPECT_EQ(quint8(reply[54]), 33);
  EXPECT_EQ(quint8(reply[55]), 11);
  EXPECT_EQ(u16(reply, 56), 96);
  EXPECT_EQ(u32(reply, 58), 1234567u);
  // The product name has a length byte in front and no terminator, so the size is checked again
  // before the name is cut out.
  const int n = quint8(reply[62]);
  ASSERT_GE(reply.size(), 63 + n);
  EXPECT_EQ(reply.mid(63, n), QByteArray("1769-L33ER/A LOGIX5333ER"));
}

// Starts the simulator as a process of its own for each test. Port 0 lets the system choose a free
// port, which SetUp reads from the "ready on" line, so test runs side by side do not collide.
class PlcSimProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_process.setProgram(QStringLiteral(VELMORA_PLCSIM));
    m_process.setArguments({QStringLiteral("--tags"), QStringLiteral(VELMORA_FIXTURES "/plc/sim_tags.json"),
                            QStringLiteral("--address"), kLoopback.toString(), QStringLiteral("--port"),
                            QStringLiteral("0")});
    m_process.start();
    ASSERT_TRUE(m_process.waitForStarted(5000));
    // The ready line is the signal that requests can be sent; a started process alone may not be
    // listening yet.
    ASSERT_TRUE(m_process.waitForReadyRead(10000)) << m_process.readAllStandardError().toStdString();
    const QString line = QString::fromUtf8(m_process.readLine());
    const auto match = QRegularExpression(QStringLiteral("ready on 127\\.0\\.0\\.1:(\\d+)")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    m_port = quint16(match.captured(1).toUInt());
  }
  // Runs even when an ASSERT in SetUp failed, so the process may never have started or may already
  // have ended.
  void TearDown() override {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();  // signals the pid this test started
      m_process.waitForFinished(3000);
    }
  }

  QProcess m_process;
  quint16 m_port = 0;
};

TEST_F(PlcSimProcessTest, AnswersListIdentityOverUdp) {
  QUdpSocket socket;
  ASSERT_TRUE(socket.bind(kLoopback, 0));
  // A request without payload is the bare header, 24 bytes.
  ASSERT_EQ(socket.writeDatagram(request(0x0063), kLoopback, m_port), 24);
  ASSERT_TRUE(socket.waitForReadyRead(3000));
  QByteArray reply(int(socket.pendingDatagramSize()), '\0');
  QHostAddress sender;
  socket.readDatagram(reply.data(), reply.size(), &sender);
  EXPECT_EQ(sender.toIPv4Address(), kLoopback.toIPv4Address());
  expectIdentity(reply, m_port);

  // Other commands get no answer over UDP.
  socket.writeDatagram(request(0x0004), kLoopback, m_port);
  // Silence can be shown only by waiting, so this check takes the full 300 ms when it passes.
  EXPECT_FALSE(socket.waitForReadyRead(300));
}

TEST_F(PlcSimProcessTest, AnswersSessionsOverTcpAndRefusesOtherCommands) {
  QTcpSocket socket;
  socket.connectToHost(kLoopback, m_port);
  ASSERT_TRUE(socket.waitForConnected(3000));

  // The payload is protocol version 1 and zero option flags, two bytes each. The explicit length 4
  // is needed because the string would otherwise end at its first zero byte.
  socket.write(request(0x0065, 0, QByteArray("\x01\x00\x00\x00", 4)));
  const QByteArray registered = readFrame(socket);
  // The reply is the header plus the four payload bytes: 24 + 4.
  ASSERT_EQ(registered.size(), 28);
  EXPECT_EQ(u16(registered, 0), 0x0065);
  EXPECT_EQ(u32(registered, 8), 0u);
  const quint32 session = u32(registered, 4);
  EXPECT_NE(session, 0u);

  socket.write(request(0x0063, session));
  expectIdentity(readFrame(socket), m_port);

  // SendRRData is no part of this responder: "unsupported command".
  socket.write(request(0x006F, session, QByteArray(16, '\0')));
  const QByteArray refused = readFrame(socket);
  // A refusal is a bare header that repeats the command and carries the status at offset 8.
  ASSERT_EQ(refused.size(), 24);
  EXPECT_EQ(u16(refused, 0), 0x006F);
  EXPECT_EQ(u32(refused, 8), 0x0001u);

  socket.write(request(0x0065, 0, QByteArray("\x02\x00\x00\x00", 4)));
  EXPECT_EQ(u32(readFrame(socket), 8), 0x0069u);  // unsupported protocol version

  socket.write(request(0x0066, session));
  // The peer may have closed already, and waitForDisconnected returns false on an unconnected
  // socket, so the state is looked at first.
  EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(3000));
}

// Does without the fixture, whose SetUp waits for a ready line that must not come here.
TEST(PlcSimProcess, RefusesAMissingOrBrokenTagFile) {
  QProcess process;
  process.start(QStringLiteral(VELMORA_PLCSIM),
                {QStringLiteral("--tags"), QStringLiteral("/nonexistent/tags.json"), QStringLiteral("--port"),
                 QStringLiteral("0")});
  ASSERT_TRUE(process.waitForFinished(5000));
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(process.readAllStandardError().contains("cannot open"));
}

}  // namespace
}  // namespace velmora
