/*
 * Exercises the search for controllers in three stages: the address lists built from hints and
 * local interfaces, a search over a fake transport that records sends and injects replies, and
 * real datagrams on the loopback network. Timing and port are set before a search starts, and its
 * future then delivers the devices found. The single identity request is tested against the same
 * loopback controller.
 */
#include "core/plc/discovery.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include "core/plc/datagram_transport.h"
#include "core/plc/identity.h"
#include "plc_bytes.h"
#include "support/await.h"

using namespace velmora;
using namespace std::chrono_literals;

namespace {

using velmora::testing::await;

// A ListIdentity reply with the given name and status word.
QByteArray identityReply(const QByteArray& name, quint16 status = 0x0060) {
  using namespace plc_bytes;
  // The first 2 + 22 bytes fill the 24-byte encapsulation header. After the item count, another 22
  // bytes stand for the item's type, length, protocol version and socket address, all left zero,
  // so the identity fields start at offset 48.
  QByteArray d;
  u16(d, 0x0063);
  d.append(QByteArray(22, '\0'));
  u16(d, 1);
  d.append(QByteArray(22, '\0'));
  u16(d, 1);    // vendor
  u16(d, 14);   // device type
  u16(d, 166);  // product code
  u8(d, 33);
  u8(d, 11);
  u16(d, status);
  u32(d, 1234567);
  // The name follows its length in a single byte, so a test name can have at most 255 bytes.
  u8(d, quint8(name.size()));
  return d + name;
}

// Records what a search would send, with the number of event-loop turns seen before each send:
// sends of one batch share a turn, a pause between batches lets the loop turn.
class FakeTransport final : public DatagramTransport {
 public:
  struct Sent {
    QString to;
    quint16 port;
    QByteArray datagram;
    int turn;
    qint64 atNs;
  };

  // `log` outlives the transport, which goes with its search.
  explicit FakeTransport(QList<Sent>* log, bool opens = true) : m_log(log), m_opens(opens) {
    // A timer with interval 0 fires once per turn of the event loop, which makes m_turn a turn
    // counter.
    connect(&m_turns, &QTimer::timeout, this, [this] { ++m_turn; });
    m_turns.start(0);
    m_clock.start();
  }
  bool open() override { return m_opens; }
  void send(const QByteArray& datagram, const QHostAddress& to, quint16 port) override {
    m_log->append({to.toString(), port, datagram, m_turn, m_clock.nsecsElapsed()});
  }
  void close() override {}
  void reply(const QByteArray& datagram, const QString& from) {
    // Hands over a datagram with a sender of the test's choice; no socket is involved.
    Q_EMIT received(datagram, QHostAddress(from));
  }

 private:
  // Not owned: the tests read the log after the search has ended, when the transport may be gone.
  QList<Sent>* m_log;
  bool m_opens;
  QTimer m_turns;
  int m_turn = 0;
  QElapsedTimer m_clock;
};

// Batches of 32 with 12 ms between them; the pacing test relies on both numbers.
const DiscoveryTiming kQuick{32, 12ms, 20ms, 20ms};

// Hosts 1 to 254 without the machine's own, which makes 253 addresses.
QStringList sweep(const QString& net, int except) {
  QStringList hosts;
  for (int i = 1; i <= 254; ++i)
    if (i != except) hosts.append(net + QString::number(i));
  return hosts;
}

}  // namespace

TEST(DiscoveryTargets, SweepsEachLocalNetworkAndBroadcastsToIt) {
  EXPECT_EQ(unicastTargets({}, {"192.168.1.20"}), sweep("192.168.1.", 20));
  EXPECT_EQ(broadcastTargets({"192.168.1.20"}), (QStringList{"255.255.255.255", "192.168.1.255"}));

  // Hints first (trimmed, empty ones dropped), each address once, IPv6 ignored.
  const QStringList interfaces{"10.0.0.5", "fe80::1", "10.0.0.9", "172.16.4.1"};
  const QStringList unicast = unicastTargets({" 10.0.0.7 ", "", "  ", "plc.local", "10.0.0.7"}, interfaces);
  EXPECT_EQ(unicast.mid(0, 3), (QStringList{"10.0.0.7", "plc.local", "10.0.0.1"}));
  EXPECT_EQ(unicast.size(), 2 + 252 + 1 + 253);  // 10.0.0.7 is a hint; the second address adds 10.0.0.5
  EXPECT_EQ(unicast.count("10.0.0.7"), 1);
  EXPECT_TRUE(unicast.contains("10.0.0.5"));
  EXPECT_TRUE(unicast.contains("10.0.0.9"));
  EXPECT_EQ(broadcastTargets(interfaces), (QStringList{"255.255.255.255", "10.0.0.255", "172.16.4.255"}));

  // Without interfaces only the hints and the general broadcast remain.
  EXPECT_EQ(unicastTargets({"10.1.1.1"}, {}), QStringList{"10.1.1.1"});
  EXPECT_EQ(broadcastTargets({}), QStringList{"255.255.255.255"});

  // An explicit empty list switches broadcasts off altogether, the general one included.
  const FixedNetworkProvider quiet({"127.0.0.1"}, QStringList{});
  EXPECT_TRUE(quiet.broadcastTargets(quiet.interfaceAddresses()).isEmpty());
}

TEST(Discovery, SendsTwoPacedPassesOverTheUnicastThenTheBroadcastSet) {
  const FixedNetworkProvider network({"192.168.1.20"});
  QList<FakeTransport::Sent> sent;
  auto* discovery = new Discovery(&network, std::make_unique<FakeTransport>(&sent));
  discovery->setTiming(kQuick);
  EXPECT_TRUE(await(discovery->start({"plc.local", "10.0.0.5"})).isEmpty());

  // The host name is skipped, but counts towards the batches of 32.
  const QStringList targets = QStringList{"plc.local", "10.0.0.5"} + sweep("192.168.1.", 20) +
                              QStringList{"255.255.255.255", "192.168.1.255"};
  // Both passes send the same list in the same order, each without the host name at index 0.
  QStringList expected = targets.mid(1) + targets.mid(1);
  QStringList to;
  for (const auto& s : sent) to.append(s.to);
  // Fatal, because the pacing check below derives each batch from the position in this exact
  // order.
  ASSERT_EQ(to, expected);
  for (const auto& s : sent) {
    EXPECT_EQ(s.port, 44818);
    EXPECT_EQ(s.datagram, buildListIdentity());
  }
  const qsizetype perPass = targets.size() - 1;
  for (qsizetype i = 1; i < sent.size(); ++i) {
    // Turns a send back into its place in `targets`, one further on for the skipped name. Send 30
    // is place 31 and send 31 is place 32, so the first batch holds only 31 sends. With 256 sends
    // per pass, send 256 opens the second pass and counts as a new batch too.
    const qsizetype index = i % perPass + 1, previous = (i - 1) % perPass + 1;
    const bool newBatch = i % perPass == 0 || index / 32 != previous / 32;
    EXPECT_EQ(sent[i].turn != sent[i - 1].turn, newBatch) << i;
    if (newBatch) {
      // In nanoseconds: half a millisecond less than the 12 ms pause, for a timer that fires
      // slightly early.
      EXPECT_GE(sent[i].atNs - sent[i - 1].atNs, 11'500'000) << i;
    }
  }
}

TEST(Discovery, ListsEachSenderOnceInNumericOrder) {
  const FixedNetworkProvider network({}, QStringList{});
  QList<FakeTransport::Sent> sent;
  auto transport = std::make_unique<FakeTransport>(&sent);
  // Taken before the move, since the search owns the transport from then on and the test still
  // needs it to inject replies.
  FakeTransport* fake = transport.get();
  auto* discovery = new Discovery(&network, std::move(transport));
  discovery->setTiming(kQuick);
  auto future = discovery->start({"10.0.0.10"});
  fake->reply(identityReply("first"), "10.0.0.10");
  fake->reply(identityReply("nine"), "10.0.0.9");
  // Not a well-formed reply, so its sender must not appear in the list.
  fake->reply(QByteArray(20, '\x63'), "10.0.0.3");
  fake->reply(identityReply("again"), "::ffff:10.0.0.10");

  const auto devices = await(future);
  ASSERT_EQ(devices.size(), 2);
  EXPECT_EQ(devices[0].address, "10.0.0.9");
  EXPECT_EQ(devices[1].address, "10.0.0.10");
  EXPECT_EQ(devices[1].name, "again");
}

TEST(Discovery, EndsAtOnceWhenTheSocketCannotOpen) {
  const FixedNetworkProvider network({"192.168.1.20"});
  QList<FakeTransport::Sent> sent;
  auto* discovery = new Discovery(&network, std::make_unique<FakeTransport>(&sent, false));
  // A failed open still finishes the future, with an empty list, so a caller is not left waiting.
  EXPECT_TRUE(await(discovery->start({})).isEmpty());
  EXPECT_TRUE(sent.isEmpty());
}

// A controller stand-in on 127.0.0.2 that answers every ListIdentity.
class LoopbackController : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port; the tests pass on the one reported by port().
    ASSERT_TRUE(m_socket.bind(QHostAddress("127.0.0.2"), 0));
    QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
      // Reads until nothing is pending, because readyRead is not emitted again while a datagram is
      // left unread.
      while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket.receiveDatagram();
        // Recorded before the decision to answer, so requests can be counted for a silent
        // controller too.
        requests.append(request.data());
        if (answer)
          m_socket.writeDatagram(identityReply("Loop PLC", 0x0034), request.senderAddress(),
                                 request.senderPort());
      }
    });
  }
  quint16 port() const { return m_socket.localPort(); }

  QList<QByteArray> requests;
  bool answer = true;

 private:
  QUdpSocket m_socket;
};

TEST_F(LoopbackController, DiscoveryFindsItOnceOverLoopback) {
  const FixedNetworkProvider network({}, QStringList{});
  auto* discovery = new Discovery(&network, std::make_unique<UdpTransport>(QHostAddress("127.0.0.1")));
  discovery->setPort(port());
  discovery->setTiming({32, 12ms, 50ms, 300ms});
  const auto devices = await(discovery->start({"127.0.0.2"}));

  // One request per pass; both are answered, yet the device is listed once.
  EXPECT_EQ(requests, (QList<QByteArray>{buildListIdentity(), buildListIdentity()}));
  ASSERT_EQ(devices.size(), 1);
  EXPECT_EQ(devices[0].address, "127.0.0.2");
  EXPECT_EQ(devices[0].name, "Loop PLC");
}

TEST_F(LoopbackController, IdentityAnswersWithStatusAndRoundTrip) {
  QObject context;
  const auto info = await(fetchIdentity("127.0.0.2", port(), &context));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, "Loop PLC");
  EXPECT_EQ(info->status, 0x0034);
  EXPECT_GE(info->rttMs, 0);
  EXPECT_LT(info->rttMs, 2000);
  EXPECT_EQ(requests.size(), 1);
}

TEST_F(LoopbackController, IdentityGivesNoneWithoutAnAnswer) {
  answer = false;
  QObject context;
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(await(fetchIdentity("127.0.0.2", port(), &context, 200ms)));
  // The 200 ms limit less 10 ms of timer tolerance: giving up must take the full wait.
  EXPECT_GE(clock.elapsed(), 190);
  EXPECT_EQ(requests.size(), 1);

  EXPECT_FALSE(await(fetchIdentity("plc.local", port(), &context)));
  // Still the one request from before: a host name gives no result and sends nothing.
  EXPECT_EQ(requests.size(), 1);
}
