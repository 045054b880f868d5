// The connection screen over a whole application: the port test and the connection against a TCP
// server on loopback, start and stop against the simulated controller, the search against a
// ListIdentity responder on loopback, and the home screen's connection row.

#include "ui/screens/connection/connection_screen.h"
#include "core/plc/discovery.h"
#include "core/plc/eip_service.h"
#include "core/plc/tag_directory.h"
#include "support/free_loopback.h"
#include "support/app_fixture.h"
#include "ui/screens/home/home_screen.h"
#include "ui/widgets/busy_ring.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

// Keeps the event loop running while it waits, which the sockets and timers need to make progress.
// It returns as soon as the condition holds, or false after the limit of 8 seconds unless told
// otherwise.
bool waitFor(const std::function<bool()>& condition, int ms = 8000) {
  return QTest::qWaitFor(condition, ms);
}

// Every controller operation goes to the simulated controller with the given tag file.
void useSimulator() {
  qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/control_tags.json");
}

// The server and the screen pointer are members of this struct, so they are ready before the
// constructor's body runs, and the server is closed before the application fixture underneath is
// taken down.
struct ScreenFixture : AppFixture {
  explicit ScreenFixture(const QString& user = QStringLiteral("admin")) {
    useSimulator();
    // Nothing may leave the machine: a loopback target, a search that asks only its hints.
    PlcConfig config;
    // Must be stored before the screen is built at the end, because the screen fills its fields
    // from the stored settings when it is created.
    config.ip = kLoopback;
    ctx()->settings->setConfig(config);
    // Both lists are empty, so the provider adds no addresses of its own and the search is left
    // with the hints from the screen.
    ctx()->eip->setDiscoveryNetwork(std::make_shared<FixedNetworkProvider>(QStringList{}, QStringList{}));
    signIn(user);
    window()->show();
    // No port is given, so the system picks a free one. Tests must ask serverPort() for it and
    // cannot rely on 44818.
    server.listen(QHostAddress(kLoopback));
    openScreen();
  }
  void openScreen() {
    screen = new ConnectionScreen(ctx());
    window()->push(screen);
  }
  QString serverPort() const { return QString::number(server.serverPort()); }
  // Fills the fields for the loopback server and connects.
  bool connectToServer(const QString& slot = QStringLiteral("0")) {
    // The server accepts TCP connections but answers nothing, and that is enough to count as
    // connected; tag operations go to the simulated controller instead. A result of false means
    // that the time ran out.
    screen->ipField()->setText(kLoopback);
    screen->slotField()->setText(slot);
    screen->portField()->setText(serverPort());
    QTest::mouseClick(screen->connectButton(), Qt::LeftButton);
    return waitFor([&] { return ctx()->eip->connected(); });
  }
  std::optional<ActionEntry> lastAudit() {
    // The log lists its newest entry first. The check for an empty list is needed because first()
    // must not be called on one.
    const QList<ActionEntry> entries = ctx()->actionLog->entries();
    if (entries.isEmpty()) return std::nullopt;
    return entries.first();
  }

  QTcpServer server;
  // Handed to the window when pushed. Tests that pop the screen do not use this pointer
  // afterwards.
  ConnectionScreen* screen = nullptr;
};

}  // namespace

TEST(ConnectionScreen, FieldsStartFromTheStoreAndTestTcpReportsThePort) {
  ScreenFixture f;
  EXPECT_EQ(f.screen->ipField()->text(), kLoopback);
  EXPECT_EQ(f.screen->slotField()->text(), QStringLiteral("0"));
  EXPECT_EQ(f.screen->portField()->text(), QStringLiteral("44818"));

  f.screen->portField()->setText(f.serverPort());
  f.screen->testButton()->click();
  // The result is reported as a window message. The probe runs in the event loop, so the test
  // waits for the exact text.
  const QString reachable = QStringLiteral("✓ Port %1 erreichbar!").arg(f.serverPort());
  EXPECT_TRUE(waitFor([&] { return f.window()->currentMessage() == reachable; }))
      << f.window()->currentMessage().toStdString();

  // Built while the server still listens: once it is closed, serverPort() returns 0 and the
  // expected text would name the wrong port.
  const QString blocked =
      QStringLiteral("✗ Port %1 blockiert (Firewall? EtherNet/IP aus?)").arg(f.serverPort());
  f.server.close();
  f.screen->testButton()->click();
  EXPECT_TRUE(waitFor([&] { return f.window()->currentMessage() == blocked; }))
      << f.window()->currentMessage().toStdString();

  // An empty port field tests the EtherNet/IP port; the test changes nothing in the service.
  f.screen->portField()->clear();
  f.screen->testButton()->click();
  // Either outcome is accepted, since something on this machine may or may not listen on 44818.
  // The blank after the number keeps a longer number from matching.
  EXPECT_TRUE(waitFor([&] { return f.window()->currentMessage().contains(QStringLiteral("Port 44818 ")); }));
  EXPECT_FALSE(f.ctx()->eip->connected());
  EXPECT_FALSE(f.ctx()->eip->lastError().has_value());
}

TEST(ConnectionScreen, ConnectStoresTheTargetRecordsHistoryAndAuditAndDisconnectAddsTheDuration) {
  ScreenFixture f;
  EXPECT_TRUE(f.screen->connectButton()->isEnabled());
  EXPECT_FALSE(f.screen->disconnectButton()->isEnabled());
  EXPECT_EQ(f.screen->statusText(), QStringLiteral("Getrennt"));
  // An invalid colour stands for "no heart shown".
  EXPECT_FALSE(f.screen->heartColour().isValid());

  // The slot is deliberately no number: it falls back to 0, and the stored settings must hold that
  // 0 rather than the typed text.
  ASSERT_TRUE(f.connectToServer(QStringLiteral("abc")));
  const PlcConfig stored = f.ctx()->settings->config();
  EXPECT_EQ(stored.ip, kLoopback);
  EXPECT_EQ(stored.slot, 0);
  EXPECT_EQ(stored.port, f.server.serverPort());
  EXPECT_EQ(f.ctx()->eip->config(), stored);
  // History and audit may follow a little after the state turns to connected, so both are waited
  // for.
  EXPECT_TRUE(waitFor([&] { return !f.ctx()->settings->history().isEmpty(); }));
  EXPECT_EQ(f.ctx()->settings->history().first().ip, kLoopback);
  ASSERT_TRUE(waitFor([&] { return f.lastAudit().has_value(); }));
  EXPECT_EQ(f.lastAudit()->action, QStringLiteral("connect"));
  // The number after the address is the slot, not the port: the server's port is a different one.
  EXPECT_EQ(f.lastAudit()->detail, QStringLiteral("127.0.0.1:0"));
  EXPECT_EQ(f.lastAudit()->user, QStringLiteral("admin"));

  EXPECT_FALSE(f.screen->connectButton()->isEnabled());
  EXPECT_TRUE(f.screen->disconnectButton()->isEnabled());
  EXPECT_EQ(f.screen->statusText(), QStringLiteral("Verbunden"));
  EXPECT_TRUE(f.screen->heartColour().isValid());
  EXPECT_TRUE(f.screen->errorText().isEmpty());

  QTest::mouseClick(f.screen->disconnectButton(), Qt::LeftButton);
  // Disconnecting completes within the click, so the state, the texts and the audit entry are
  // checked without waiting.
  EXPECT_FALSE(f.ctx()->eip->connected());
  EXPECT_EQ(f.screen->statusText(), QStringLiteral("Getrennt"));
  EXPECT_TRUE(f.screen->connectButton()->isEnabled());
  EXPECT_EQ(f.lastAudit()->action, QStringLiteral("disconnect"));
  // The part after the dot is the duration; it reads "—" for this link, which is closed right
  // after it was made.
  EXPECT_EQ(f.lastAudit()->detail, QStringLiteral("127.0.0.1:0 · —"));
  // Still the one entry from connecting: a disconnect adds nothing to the history.
  EXPECT_EQ(f.ctx()->settings->history().size(), 1);
}

TEST(ConnectionScreen, AFailedConnectKeepsTheValuesAndShowsTheServiceError) {
  ScreenFixture f;
  // Nothing listens there: the loopback refuses at once. An empty port means 44818.
  const QString refusing = velmora::testing::refusingLoopbackAddress(44818);
  // Stops the test here if no refusing address was found, because a connection might otherwise
  // succeed and the checks below would mean nothing.
  ASSERT_FALSE(refusing.isEmpty());
  f.screen->ipField()->setText(refusing);
  f.screen->slotField()->setText(QStringLiteral("2"));
  f.screen->portField()->clear();
  QTest::mouseClick(f.screen->connectButton(), Qt::LeftButton);
  // Read directly after the click, before the event loop has run again, so the target is stored
  // first and the outcome comes later.
  EXPECT_EQ(f.ctx()->settings->config().port, 44818) << "stored before the attempt";
  ASSERT_TRUE(waitFor([&] { return !f.screen->errorText().isEmpty(); }));
  EXPECT_TRUE(f.screen->errorText().contains(refusing + QStringLiteral(":44818")));
  EXPECT_TRUE(f.screen->connectButton()->isEnabled()) << "a new attempt may start";
  EXPECT_FALSE(f.ctx()->eip->connected());
  // The failure rolls nothing back: the settings and the field keep the new target for another
  // try, while history and audit record successful connections and so stay empty.
  EXPECT_EQ(f.ctx()->settings->config().ip, refusing);
  EXPECT_EQ(f.ctx()->settings->config().slot, 2);
  EXPECT_EQ(f.screen->ipField()->text(), refusing);
  EXPECT_TRUE(f.ctx()->settings->history().isEmpty());
  EXPECT_FALSE(f.lastAudit().has_value());
}

TEST(ConnectionScreen, ATargetThatCannotBeRightIsRefusedBeforeAnyNetworkCall) {
  ScreenFixture f;
  const PlcConfig before = f.ctx()->settings->config();
  // The last field is the text that the message has to contain, so that the user learns which of
  // the three inputs was refused.
  const struct {
    const char* ip;
    const char* port;
    const char* slot;
    const char* named;
  } cases[] = {
      {"999.1.1.1", "44818", "0", "999.1.1.1"},
      {"a b", "44818", "0", "a b"},
      {"", "44818", "0", ""},
      {"127.0.0.1", "70000", "0", "70000"},
      {"127.0.0.1", "0", "0", "0"},
      {"127.0.0.1", "1", "256", "256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip + std::string(" ") + c.port + " " + c.slot);
    f.screen->ipField()->setText(QString::fromUtf8(c.ip));
    f.screen->portField()->setText(QString::fromLatin1(c.port));
    f.screen->slotField()->setText(QString::fromLatin1(c.slot));
    QTest::mouseClick(f.screen->connectButton(), Qt::LeftButton);
    EXPECT_TRUE(f.window()->currentMessage().contains(QString::fromUtf8(c.named)))
        << f.window()->currentMessage().toStdString();
    // The snapshot was taken before the loop, so this also shows that no earlier case left a
    // trace.
    EXPECT_EQ(f.ctx()->settings->config(), before) << "a refused target is not stored";
    EXPECT_FALSE(f.ctx()->eip->lastError().has_value()) << "nor probed";
  }
  // A port the test would have cut to 16 bits is refused there too.
  f.screen->ipField()->setText(kLoopback);
  f.screen->portField()->setText(QStringLiteral("70000"));
  f.screen->testButton()->click();
  EXPECT_TRUE(f.window()->currentMessage().contains(QStringLiteral("70000")));
  // 70000 cut to 16 bits would be 70000 - 65536 = 4464, and the test would report on a port nobody
  // typed.
  EXPECT_FALSE(f.window()->currentMessage().contains(QStringLiteral("4464")));
}

TEST(ConnectionScreen, ConnectIsDisabledWhileAnAttemptRuns) {
  ScreenFixture f;
  f.screen->ipField()->setText(kLoopback);
  f.screen->portField()->setText(f.serverPort());
  QTest::mouseClick(f.screen->connectButton(), Qt::LeftButton);
  // The button is locked within the click itself. Without that, the second click below could start
  // another attempt before the first has ended.
  EXPECT_FALSE(f.screen->connectButton()->isEnabled());
  QTest::mouseClick(f.screen->connectButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return f.lastAudit().has_value(); }));
  // Gives a second attempt time to show up. Counting directly after the first audit entry could
  // pass too early.
  QTest::qWait(200);
  EXPECT_EQ(f.ctx()->settings->history().size(), 1);
  EXPECT_EQ(f.ctx()->actionLog->entries().size(), 1);
}

TEST(ConnectionScreen, AConnectionIsRecordedAlsoWhenTheScreenWasLeftMeanwhile) {
  ScreenFixture f;
  f.screen->ipField()->setText(kLoopback);
  f.screen->portField()->setText(f.serverPort());
  QTest::mouseClick(f.screen->connectButton(), Qt::LeftButton);
  // The screen goes while the attempt is still running, so recording the connection cannot depend
  // on the screen being there when the answer comes.
  f.window()->pop();
  ASSERT_TRUE(waitFor([&] { return f.lastAudit().has_value(); }));
  EXPECT_EQ(f.lastAudit()->action, QStringLiteral("connect"));
  EXPECT_EQ(f.ctx()->settings->history().size(), 1);
  EXPECT_TRUE(f.ctx()->eip->connected()) << "leaving the screen does not disconnect";
}

TEST(ConnectionScreen, ATechnicianSeesNoControllerSection) {
  ScreenFixture f(QStringLiteral("monteur"));
  // Checked before and after connecting, because the link enables this section for others and must
  // not reveal it to a technician.
  EXPECT_FALSE(f.screen->controllerSection()->isVisible());
  ASSERT_TRUE(f.connectToServer());
  EXPECT_FALSE(f.screen->controllerSection()->isVisible());
}

TEST(ConnectionScreen, StartAndStopNeedAConnectionAndAControlTag) {
  ScreenFixture f;
  ASSERT_TRUE(f.screen->controllerSection()->isVisible());
  auto* connectFirst = f.screen->findChild<QWidget*>(QStringLiteral("connectFirst"));
  EXPECT_TRUE(connectFirst->isVisible());
  // The two conditions are tried one at a time: first a tag without a link, then a link with a
  // blank tag, and at last both. A tag with blanks around it counts as given.
  f.screen->controlTagField()->setText(QStringLiteral("Run"));
  EXPECT_FALSE(f.screen->startButton()->isEnabled());
  ASSERT_TRUE(f.connectToServer());
  EXPECT_FALSE(connectFirst->isVisible());
  EXPECT_TRUE(f.screen->startButton()->isEnabled());
  f.screen->controlTagField()->setText(QStringLiteral("   "));
  EXPECT_FALSE(f.screen->startButton()->isEnabled());
  EXPECT_FALSE(f.screen->stopButton()->isEnabled());
  f.screen->controlTagField()->setText(QStringLiteral(" Mode "));
  EXPECT_TRUE(f.screen->stopButton()->isEnabled());
}

TEST(ConnectionScreen, StartAndStopWriteTheControlTagAndShowTheValueReadBack) {
  ScreenFixture f;
  ASSERT_TRUE(f.connectToServer());
  // Enters the tag, clicks and waits for one more audit entry. That entry contains the value read
  // back, so once it appears both the write and the read are over and the texts can be checked.
  // The count is taken before the click so that a fast entry is not missed.
  const auto press = [&](QPushButton* button, const char* tag) {
    const qsizetype before = f.ctx()->actionLog->entries().size();
    f.screen->controlTagField()->setText(QString::fromLatin1(tag));
    QTest::mouseClick(button, Qt::LeftButton);
    return waitFor([&] { return f.ctx()->actionLog->entries().size() > before; });
  };

  ASSERT_TRUE(press(f.screen->startButton(), " Run "));
  // The blanks around the tag are removed before it is stored and written.
  EXPECT_EQ(f.ctx()->settings->controlTag(), QStringLiteral("Run"));
  EXPECT_EQ(f.lastAudit()->action, QStringLiteral("controller_start"));
  EXPECT_EQ(f.lastAudit()->detail, QStringLiteral("Run = 1 (rückgelesen: 1)"));
  // The status line shows the value read back, not the one written, together with the state
  // derived from it: nonzero is RUN, zero is STOP.
  EXPECT_EQ(f.screen->controlStatusText(), QStringLiteral("Steuer-Tag aktuell: 1 (RUN)"));
  EXPECT_EQ(f.screen->controlStatusColour(), QColor(0x69, 0xF0, 0xAE));
  EXPECT_EQ(f.window()->currentMessage(), QStringLiteral("Start geschrieben (Tag = 1)"));

  ASSERT_TRUE(press(f.screen->stopButton(), "Run"));
  EXPECT_EQ(f.lastAudit()->action, QStringLiteral("controller_stop"));
  EXPECT_EQ(f.lastAudit()->detail, QStringLiteral("Run = 0 (rückgelesen: 0)"));
  EXPECT_EQ(f.screen->controlStatusText(), QStringLiteral("Steuer-Tag aktuell: 0 (STOP)"));
  EXPECT_EQ(f.screen->controlStatusColour(), QColor(0xFF, 0x52, 0x52));
  EXPECT_EQ(f.window()->currentMessage(), QStringLiteral("Stop geschrieben (Tag = 0)"));

  // A refused write still reads the tag back and logs the attempt with its reason.
  ASSERT_TRUE(press(f.screen->startButton(), "Locked"));
  // The write of 1 was refused and the tag still holds 5. The entry therefore shows both numbers,
  // and 5 counts as RUN although the start failed.
  EXPECT_EQ(f.lastAudit()->detail, QStringLiteral("Locked = 1 (rückgelesen: 5) — fehlgeschlagen: die Steuerung hat "
                                                  "abgelehnt / PLCTAG_ERR_REMOTE_ERR"));
  EXPECT_EQ(f.screen->controlStatusText(), QStringLiteral("Steuer-Tag aktuell: 5 (RUN)"));
  EXPECT_EQ(f.window()->currentMessage(),
            QStringLiteral("Schreiben fehlgeschlagen: Locked (die Steuerung hat abgelehnt / PLCTAG_ERR_REMOTE_ERR)"));

  // Without a value read back there is no status line.
  ASSERT_TRUE(press(f.screen->stopButton(), "Dead"));
  // Nothing could be read back, so the value is recorded as null. Just the beginning is compared,
  // which leaves the wording of the reason open.
  EXPECT_TRUE(f.lastAudit()->detail.startsWith(QStringLiteral("Dead = 0 (rückgelesen: null) — fehlgeschlagen: ")))
      << f.lastAudit()->detail.toStdString();
  // The line "5 (RUN)" from the step before must be removed; left standing, it would pass for the
  // state of this tag.
  EXPECT_TRUE(f.screen->controlStatusText().isEmpty());
  EXPECT_FALSE(f.screen->errorText().isEmpty());
}

namespace {

// Answers every ListIdentity request on loopback with one identity.
struct IdentityResponder {
  IdentityResponder() {
    // Port 0 lets the system choose a free port; the test passes localPort() on to the search.
    socket.bind(QHostAddress(kLoopback), 0);
    QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
      // One signal may stand for several waiting datagrams, so the loop empties the queue. A
      // request left unread would get no answer and could hold back later signals.
      while (socket.hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        QByteArray request(int(socket.pendingDatagramSize()), '\0');
        socket.readDatagram(request.data(), request.size(), &from, &port);
        // Counts datagrams without looking at their content, which is how a test learns the number
        // of requests sent.
        ++requests;
        socket.writeDatagram(reply(), from, port);
      }
    });
  }
  static QByteArray reply() {
    const QByteArray name("Sim PLC");
    // The fixed part covers offsets 0 to 62, the last of which is the length of the name; the name
    // itself follows from offset 63. Numbers are little-endian, and fields not set here stay zero.
    QByteArray bytes(63, '\0');
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    // The command code of ListIdentity. The encapsulation header is 24 bytes long, so the item
    // count follows at offset 24.
    put16(0, 0x63);
    put16(24, 1);
    put16(48, 1);     // vendor
    put16(50, 0x0E);  // device type
    put16(52, 166);   // product code
    // Major and minor revision take one byte each and appear as "Rev 33.11".
    bytes[54] = char(33);
    bytes[55] = char(11);
    // The serial number starts at 58 because the two bytes after the revision hold the device
    // status, which stays zero.
    qToLittleEndian(quint32(1234567), bytes.data() + 58);
    bytes[62] = char(name.size());
    return bytes + name;
  }
  QUdpSocket socket;
  int requests = 0;
};

}  // namespace

TEST(ConnectionScreen, SearchListsTheControllersAndUseIpFillsTheFieldWithoutConnecting) {
  ScreenFixture f;
  IdentityResponder responder;
  // Replaces the network set by the fixture, again without addresses of its own, and sends the
  // requests to the responder's port instead of the standard one.
  f.ctx()->eip->setDiscoveryNetwork(
      std::make_shared<FixedNetworkProvider>(QStringList{}, QStringList{}), responder.socket.localPort(),
      DiscoveryTiming{32, std::chrono::milliseconds(0), std::chrono::milliseconds(20),
                      std::chrono::milliseconds(300)});
  // The same address as in the stored settings. The two hints merge into one, which the number of
  // requests below depends on.
  f.screen->ipField()->setText(kLoopback);
  QTest::mouseClick(f.screen->searchButton(), Qt::LeftButton);
  // The click starts the search and returns. These checks run before the event loop does, so they
  // see the busy state however fast the answer is.
  EXPECT_TRUE(f.screen->searching());
  EXPECT_FALSE(f.screen->searchButton()->isEnabled());
  EXPECT_EQ(f.screen->searchButton()->text(), QStringLiteral("Suche Steuerungen…"));
  EXPECT_TRUE(f.screen->findChild<BusyRing*>() && f.screen->findChild<BusyRing*>()->isVisible());
  ASSERT_TRUE(waitFor([&] { return !f.screen->searching(); }));
  // The device answers both passes, yet it is listed once: answers from the same address are
  // merged.
  EXPECT_EQ(responder.requests, 2) << "one hint, two passes";
  ASSERT_EQ(f.screen->devices().size(), 1);
  EXPECT_EQ(f.screen->devices()[0].address, kLoopback);
  EXPECT_TRUE(f.screen->searchButton()->isEnabled());
  EXPECT_EQ(f.screen->searchButton()->text(), QStringLiteral("Broadcast-Suche (Steuerungen finden)"));
  auto* heading = f.screen->findChild<QLabel*>(QStringLiteral("foundHeading"));
  EXPECT_EQ(heading->text(), QStringLiteral("1 Steuerung gefunden"));
  auto* title = f.screen->findChild<QLabel*>(QStringLiteral("deviceTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Sim PLC  ·  127.0.0.1"));
  EXPECT_EQ(f.screen->findChild<QLabel*>(QStringLiteral("deviceVendor"))->text(),
            QStringLiteral("Rockwell Automation / Allen-Bradley"));
  // The type 0x0E is shown without a leading zero, as 0xe.
  EXPECT_EQ(f.screen->findChild<QLabel*>(QStringLiteral("deviceDetails"))->text(),
            QStringLiteral("Rev 33.11  ·  SN 1234567  ·  Typ 0xe  ·  Code 166"));

  // A different address is entered first; otherwise the field would already hold the expected one
  // and the button's effect would not show.
  f.screen->ipField()->setText(QStringLiteral("127.0.0.9"));
  ASSERT_EQ(f.screen->useIpButtons().size(), 1);
  QTest::mouseClick(f.screen->useIpButtons()[0], Qt::LeftButton);
  EXPECT_EQ(f.screen->ipField()->text(), kLoopback);
  EXPECT_EQ(f.window()->currentMessage(), QStringLiteral("IP-Adresse: 127.0.0.1"));
  // Taking over the address leaves the link alone. The connection is made by the separate click
  // below, after the port has been set to the test server's.
  EXPECT_FALSE(f.ctx()->eip->connected());
  f.screen->portField()->setText(f.serverPort());
  QTest::mouseClick(f.screen->connectButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return f.ctx()->eip->connected(); }));
  EXPECT_EQ(f.ctx()->eip->config().ip, kLoopback);
}

TEST(ConnectionScreen, ASearchWithoutAnswerSaysSo) {
  ScreenFixture f;
  // The socket is bound but its datagrams are not read, so requests arrive without an answer or an
  // error, and the search must end by its own time limit.
  QUdpSocket silent;  // a port where nobody answers
  silent.bind(QHostAddress(kLoopback), 0);
  f.ctx()->eip->setDiscoveryNetwork(
      std::make_shared<FixedNetworkProvider>(QStringList{}, QStringList{}), silent.localPort(),
      DiscoveryTiming{32, std::chrono::milliseconds(0), std::chrono::milliseconds(10),
                      std::chrono::milliseconds(100)});
  QTest::mouseClick(f.screen->searchButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return !f.screen->searching(); }));
  EXPECT_TRUE(f.screen->devices().isEmpty());
  // The heading exists even without results and is merely hidden, so it can be looked up here.
  EXPECT_FALSE(f.screen->findChild<QLabel*>(QStringLiteral("foundHeading"))->isVisible());
  EXPECT_EQ(f.window()->currentMessage(), QStringLiteral("Keine Steuerungen im Netzwerk gefunden."));
}

TEST(HomeConnectionRow, FollowsTheLinkAndShowsTheHeartOnlyWhileConnected) {
  ScreenFixture f;
  // The fixture has pushed the connection screen; taking it away brings the home screen back on
  // top.
  f.window()->pop();
  auto* home = qobject_cast<HomeScreen*>(f.window()->currentScreen());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->connectionText(), QStringLiteral("Getrennt"));
  EXPECT_FALSE(home->heartColour().isValid());

  PlcConfig config;
  config.ip = kLoopback;
  config.port = f.server.serverPort();
  // Connects through the service, without the connection screen, so the row has to follow the
  // service's state.
  f.ctx()->eip->connectTo(config);
  ASSERT_TRUE(waitFor([&] { return f.ctx()->eip->connected(); }));
  EXPECT_EQ(home->connectionText(), QStringLiteral("Verbunden"));
  ASSERT_TRUE(home->heartColour().isValid());
  // The tag listing read after connecting flips the life bit as well.
  ASSERT_TRUE(waitFor([&] { return f.ctx()->tags->loaded(); }));
  // Without this pause the colour could change because of the listing's late notification, and the
  // check below would pass even if the read had flipped nothing.
  QTest::qWait(EipService::kStatsNotifyMs + 100);  // and its notification is gathered for a while
  const QColor first = home->heartColour();
  // Every successful operation flips the life bit, and the heart with it.
  f.ctx()->eip->read({QStringLiteral("Mode"), {}});
  // Compares with the colour taken before the read, since the test knows that it flips but not
  // which of the two it starts from.
  EXPECT_TRUE(waitFor([&] { return home->heartColour() != first; }));

  // The language changes while the link is up: the row must translate its text without waiting for
  // a change of the connection.
  f.ctx()->settings->setLocale(QStringLiteral("en"));
  EXPECT_TRUE(waitFor([&] { return home->connectionText() == QStringLiteral("Connected"); }));
  f.ctx()->eip->disconnect();
  EXPECT_EQ(home->connectionText(), QStringLiteral("Disconnected"));
  EXPECT_FALSE(home->heartColour().isValid());
}

TEST(HomeConnectionRow, TheConnectionTileOpensTheConnectionScreen) {
  AppFixture f;
  f.signIn();
  f.window()->show();
  auto* home = qobject_cast<HomeScreen*>(f.window()->currentScreen());
  ASSERT_NE(home, nullptr);
  // Opens the screen by the tile's name, as a press on the tile would; the cast below fails if any
  // other screen comes up.
  home->openTile(QStringLiteral("connection"));
  auto* screen = qobject_cast<ConnectionScreen*>(f.window()->currentScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), QStringLiteral("Verbindung"));
}
