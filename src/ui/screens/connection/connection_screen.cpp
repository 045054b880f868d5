/*
 * Runs the connection screen: entering and testing a target, connecting, searching for
 * controllers, and starting or stopping through a control tag. The constructor builds the cards,
 * fills the fields from the settings and then connects the signals; from there refresh() derives
 * what is enabled and visible from the services and the members m_connecting, m_searching,
 * m_devices and m_controlValue. Slow work runs as futures whose continuations update those members
 * and call refresh() again. Code that changes one of them has to do the same.
 */
#include "ui/screens/connection/connection_screen.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/plc/eip_service.h"
#include "core/plc/target_check.h"
#include "core/store/settings_service.h"
#include "ui/frame/controller_write.h"
#include "ui/frame/navigator.h"
#include "ui/screens/connection/connection_form.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/busy_ring.h"
#include "ui/widgets/card.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/link_state.h"
#include "ui/widgets/spacing.h"
#include "ui/widgets/status_dot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 760;
// Serves both as the time limit of the port test and as the time its messages stay up.
constexpr int kTestTimeoutMs = 3000;

// A field with its label above it.
QLineEdit* field(QVBoxLayout* into, QLabel*& label, const QString& name) {
  // The label goes back through the reference, because its text is set later, in retranslate().
  label = new QLabel;
  theme::setTextSize(label, 12);
  theme::setTone(label, QStringLiteral("dim"));
  into->addWidget(label);
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  into->addWidget(edit);
  return edit;
}

QLabel* wrapped(const QString& name, int size, const QString& tone = {}) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  theme::setTextSize(label, size);
  if (!tone.isEmpty()) theme::setTone(label, tone);
  return label;
}

}  // namespace

// All four builders must run before anything calls refresh() or retranslate(), since both use
// widgets from every card without testing for null.
ConnectionScreen::ConnectionScreen(AppContext* ctx, QWidget* parent) : ScaffoldShell(ctx, parent) {
  auto* body = new CentredColumn(kColumnWidth, 14);
  QVBoxLayout* column = body->column();
  column->addWidget(buildFieldsCard());
  column->addWidget(buildControllerSection());
  column->addWidget(buildSearch());
  column->addWidget(buildStatusTile());
  m_error = wrapped(QStringLiteral("errorLine"), 13, QStringLiteral("error"));
  // Lets the user select an error and copy it.
  m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(m_error);
  column->addStretch();
  bodyLayout()->addWidget(body);

  // The fields are filled once, from the stored target; later changes to the settings do not
  // overwrite what is being typed.
  const PlcConfig config = ctx->settings->config();
  m_ip->setText(config.ip);
  m_slot->setText(QString::number(config.slot));
  m_port->setText(QString::number(config.port));
  m_controlTag->setText(ctx->settings->controlTag());

  connect(ctx->eip, &EipService::changed, this, &ConnectionScreen::refresh);
  connect(ctx->auth, &AuthService::changed, this, &ConnectionScreen::refresh);
  // Start and Stop depend on whether a tag is entered, so they follow each keystroke.
  connect(m_controlTag, &QLineEdit::textChanged, this, &ConnectionScreen::refresh);
  retranslate();
}

QWidget* ConnectionScreen::buildFieldsCard() {
  // makeCard() sets this to the card's inner layout and returns the frame around it.
  QVBoxLayout* layout = nullptr;
  QFrame* frame = makeCard(layout);
  m_ip = field(layout, m_ipLabel, QStringLiteral("ipField"));
  auto* numbers = new QHBoxLayout;
  numbers->setSpacing(12);
  auto* slotColumn = new QVBoxLayout;
  m_slot = field(slotColumn, m_slotLabel, QStringLiteral("slotField"));
  auto* portColumn = new QVBoxLayout;
  m_port = field(portColumn, m_portLabel, QStringLiteral("portField"));
  // Only a hint to on-screen keyboards: a hardware keyboard can still enter letters, which
  // slotFromField() and portFromField() turn into defaults.
  for (QLineEdit* number : {m_slot, m_port}) number->setInputMethodHints(Qt::ImhDigitsOnly);
  numbers->addLayout(slotColumn, 1);
  // The port field gets twice the width of the slot field.
  numbers->addLayout(portColumn, 2);
  layout->addLayout(numbers);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(spacing::kCardGap);
  m_test = makeButton(QStringLiteral("testButton"), QStringLiteral("bug_report"));
  m_connect = makeButton(QStringLiteral("connectButton"), QStringLiteral("link"), theme::kStartFill);
  m_disconnect = makeButton(QStringLiteral("disconnectButton"), QStringLiteral("link_off"));
  connect(m_test, &QPushButton::clicked, this, &ConnectionScreen::testTcp);
  connect(m_connect, &QPushButton::clicked, this, &ConnectionScreen::connectToController);
  connect(m_disconnect, &QPushButton::clicked, this, &ConnectionScreen::disconnectFromController);
  buttons->addWidget(m_test);
  buttons->addWidget(m_connect, 1);
  buttons->addWidget(m_disconnect, 1);
  layout->addLayout(buttons);
  return frame;
}

QWidget* ConnectionScreen::buildControllerSection() {
  QVBoxLayout* layout = nullptr;
  QFrame* frame = makeCard(layout);
  frame->setObjectName(QStringLiteral("controllerSection"));
  // Kept so that refresh() can hide the whole section from anyone who is not a programmer.
  m_controller = frame;
  m_controllerHeading = wrapped(QStringLiteral("controllerHeading"), 16);
  theme::setBold(m_controllerHeading);
  layout->addWidget(m_controllerHeading);
  m_controlTag = field(layout, m_controlTagLabel, QStringLiteral("controlTagField"));
  theme::setMono(m_controlTag);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(spacing::kCardGap);
  m_start = makeButton(QStringLiteral("startButton"), QStringLiteral("play_arrow"), theme::kStartFill);
  m_stop = makeButton(QStringLiteral("stopButton"), QStringLiteral("stop"), theme::kStopFill);
  // Start and Stop are the same write with a different value: 1 starts, 0 stops.
  connect(m_start, &QPushButton::clicked, this, [this] { writeControl(1); });
  connect(m_stop, &QPushButton::clicked, this, [this] { writeControl(0); });
  buttons->addWidget(m_start, 1);
  buttons->addWidget(m_stop, 1);
  layout->addLayout(buttons);

  // Dot and text sit in one widget, so that the line can be hidden as a whole until a value has
  // been read back.
  m_controlStatus = new QWidget;
  auto* status = new QHBoxLayout(m_controlStatus);
  status->setContentsMargins(0, 0, 0, 0);
  m_controlDot = new StatusDot(10);
  status->addWidget(m_controlDot);
  m_controlStatusLabel = wrapped(QStringLiteral("controlStatus"), 13);
  theme::setMono(m_controlStatusLabel);
  status->addWidget(m_controlStatusLabel, 1);
  layout->addWidget(m_controlStatus);

  m_connectFirst = wrapped(QStringLiteral("connectFirst"), 12, QStringLiteral("warning"));
  layout->addWidget(m_connectFirst);
  m_keyswitchNote = wrapped(QStringLiteral("keyswitchNote"), 11, QStringLiteral("faint"));
  layout->addWidget(m_keyswitchNote);
  return frame;
}

QWidget* ConnectionScreen::buildSearch() {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing::kGap);
  m_search = makeButton(QStringLiteral("searchButton"), QStringLiteral("search"));
  // A layout inside the button: the ring sits at its left edge, held there by the stretch, while
  // the button paints its own text.
  auto* inside = new QHBoxLayout(m_search);
  inside->setContentsMargins(12, 0, 12, 0);
  m_ring = new BusyRing(16);
  m_ring->hide();
  inside->addWidget(m_ring, 0, Qt::AlignVCenter);
  inside->addStretch();
  connect(m_search, &QPushButton::clicked, this, &ConnectionScreen::runDiscovery);
  layout->addWidget(m_search);
  m_foundHeading = wrapped(QStringLiteral("foundHeading"), 14);
  theme::setBold(m_foundHeading);
  layout->addWidget(m_foundHeading);
  // Stays empty here; showDevices() fills it after a search and empties it before the next.
  m_deviceLayout = new QVBoxLayout;
  m_deviceLayout->setSpacing(spacing::kGap);
  layout->addLayout(m_deviceLayout);
  return box;
}

QWidget* ConnectionScreen::buildStatusTile() {
  QVBoxLayout* layout = nullptr;
  QFrame* frame = makeCard(layout);
  frame->setObjectName(QStringLiteral("statusTile"));
  m_statusHeading = wrapped(QStringLiteral("statusHeading"), 12, QStringLiteral("dim"));
  layout->addWidget(m_statusHeading);
  auto* line = new QHBoxLayout;
  line->setSpacing(spacing::kCardGap);
  m_statusDot = new StatusDot(14);
  line->addWidget(m_statusDot);
  m_statusLabel = wrapped(QStringLiteral("statusText"), 18);
  theme::setBold(m_statusLabel);
  line->addWidget(m_statusLabel, 1);
  // Starts in the colour for a life bit that is off; refresh() sets the real one.
  m_heart = new IconLabel(QStringLiteral("favorite"), lifeBitColour(false), 24);
  m_heart->setObjectName(QStringLiteral("lifeBitHeart"));
  line->addWidget(m_heart);
  layout->addLayout(line);
  return frame;
}

QList<QPushButton*> ConnectionScreen::useIpButtons() const {
  return m_useIp;
}

QString ConnectionScreen::controlStatusText() const {
  // isHidden() tells whether this widget itself was hidden, so the answer is right even while the
  // screen is not shown; isVisible() would then be false.
  return m_controlStatus->isHidden() ? QString() : m_controlStatusLabel->text();
}

QColor ConnectionScreen::controlStatusColour() const {
  // The dot keeps its last colour while the status line is hidden.
  return m_controlDot->colour();
}

QString ConnectionScreen::statusText() const {
  return m_statusLabel->text();
}

QString ConnectionScreen::errorText() const {
  return m_error->isHidden() ? QString() : m_error->text();
}

QColor ConnectionScreen::heartColour() const {
  // An invalid colour means that no heart is shown, which is the case without a link.
  return m_heart->isHidden() ? QColor() : m_heart->colour();
}

void ConnectionScreen::retranslate() {
  setTitle(tr("Connection"));
  m_ipLabel->setText(tr("IP Address"));
  // Texts set without tr() read the same in every language.
  m_slotLabel->setText(QStringLiteral("Slot (CPU)"));
  m_portLabel->setText(QStringLiteral("Port (EtherNet/IP: 44818)"));
  m_test->setText(QStringLiteral("Test TCP"));
  m_connect->setText(tr("Connect"));
  m_disconnect->setText(tr("Disconnect"));
  m_controllerHeading->setText(tr("Controller"));
  m_controlTagLabel->setText(tr("Control tag (start = 1 / stop = 0)"));
  m_start->setText(QStringLiteral("Start"));
  m_stop->setText(tr("Stop"));
  m_connectFirst->setText(tr("Connect to the controller first."));
  m_keyswitchNote->setText(
      tr("Note: EtherNet/IP cannot switch the physical Run/Program keyswitch. Start/Stop writes this control "
         "bit — your PLC program must act on it to start/stop the process."));
  m_statusHeading->setText(tr("Connection Status"));
  // Status, search button and found heading also hold translated text, which refresh() sets.
  refresh();
}

// Safe to repeat at any time after construction: it reads state and sets widgets, but starts no
// work.
void ConnectionScreen::refresh() {
  const EipService* eip = context()->eip;
  const bool connected = eip->connected();
  // During an attempt the link is still down, so m_connecting is needed to keep the button off.
  m_connect->setEnabled(!connected && !m_connecting);
  m_disconnect->setEnabled(connected);

  m_controller->setVisible(context()->auth->isProgrammer());
  // A tag of spaces counts as none, as it does in writeControl().
  const bool canWrite = connected && !m_controlTag->text().trimmed().isEmpty();
  m_start->setEnabled(canWrite);
  m_stop->setEnabled(canWrite);
  // Hidden before the first write, and again when a write's value could not be read back.
  m_controlStatus->setVisible(m_controlValue.has_value());
  if (m_controlValue) {
    m_controlStatusLabel->setText(
        tr("Control tag now: %1 (%2)").arg(QString::number(*m_controlValue), controlState(*m_controlValue)));
    // Splits at 0 just as controlState() does, so a value of 5 shows RUN with a green dot.
    m_controlDot->setColour(*m_controlValue == 0 ? theme::kRedAccent : theme::kGreenAccent);
  }
  m_connectFirst->setVisible(!connected);

  m_search->setEnabled(!m_searching);
  m_search->setText(m_searching ? tr("Searching controllers…") : tr("Broadcast search (find controllers)"));
  m_ring->setVisible(m_searching);
  m_foundHeading->setVisible(!m_devices.isEmpty());
  // The count picks the singular or plural form of the translation.
  m_foundHeading->setText(tr("%n controller(s) found", nullptr, int(m_devices.size())));

  m_statusDot->setColour(linkDotColour(connected));
  m_statusLabel->setText(connected ? tr("Connected") : tr("Disconnected"));
  m_heart->setVisible(connected);
  m_heart->setColour(lifeBitColour(eip->lifeBit()));
  const std::optional<QString> error = eip->lastError();
  m_error->setVisible(error.has_value());
  // Emptied together with hiding, so that no old error stays in the label.
  m_error->setText(error.value_or(QString()));
}

// True means refused: the reason has been shown and the caller must stop.
bool ConnectionScreen::refuseTarget(const PlcConfig& target) {
  const std::optional<QString> problem = TargetCheck::problem(target);
  if (problem) context()->navigator->showMessage(*problem, kTestTimeoutMs, MessageTone::error);
  return problem.has_value();
}

void ConnectionScreen::testTcp() {
  const QString ip = m_ip->text();
  const qint64 port = portFromField(m_port->text());
  // A port test does not involve the slot, so 0 fills its place in the check.
  if (refuseTarget({ip, 0, port})) return;
  // With the screen as context the continuation runs in its thread, and is dropped if the screen
  // is destroyed first, so using this is sound.
  EipService::portReachable(ip, port, kTestTimeoutMs).then(this, [this, port](bool reachable) {
    const QString text = reachable ? tr("✓ Port %1 reachable!").arg(port)
                                   : tr("✗ Port %1 blocked (firewall? EtherNet/IP off?)").arg(port);
    context()->navigator->showMessage(text, kTestTimeoutMs,
                                      reachable ? MessageTone::success : MessageTone::error);
  });
}

// Checks and stores the target, then connects without blocking; the outcome is handled in the
// continuation.
void ConnectionScreen::connectToController() {
  if (m_connecting) return;
  const PlcConfig config = configFromFields(m_ip->text(), m_slot->text(), m_port->text());
  if (refuseTarget(config)) return;
  AppContext* ctx = context();
  // Stored before the attempt, so the entered target is kept even when connecting fails.
  ctx->settings->setConfig(config);
  // Taken now, so that the log names whoever pressed the button, even if the sign-in changes
  // during the attempt.
  const std::optional<AppUser> user = ctx->auth->currentUser();
  // One attempt at a time: a second press would probe again and record the connection twice.
  m_connecting = true;
  refresh();
  // Becomes null when the screen is destroyed; the continuation tests it before touching a member.
  QPointer<ConnectionScreen> self(this);
  // The history and the audit log record a connection also when the screen was left meanwhile.
  ctx->eip->connectTo(config).then(ctx->settings, [ctx, config, user, self](bool connected) {
    // m_connecting is released on failure too, or the button would stay disabled.
    if (self) {
      self->m_connecting = false;
      self->refresh();
    }
    // A failed attempt leaves no trace in the history or the audit log.
    if (!connected) return;
    ctx->settings->markConnected(config);
    ctx->actionLog->log(user, audit::kConnect, audit::targetDetail(config));
  });
}

void ConnectionScreen::disconnectFromController() {
  AppContext* ctx = context();
  // Read before disconnecting, and from the service rather than the fields, which may have been
  // edited since the link was made.
  const PlcConfig config = ctx->eip->config();
  // The length of the connection in seconds goes into both the history and the audit entry.
  const qint64 seconds = ctx->eip->disconnect();
  ctx->settings->addConnectionDuration(config, seconds);
  ctx->actionLog->log(ctx->auth->currentUser(), audit::kDisconnect, audit::disconnectDetail(config, seconds));
}

void ConnectionScreen::runDiscovery() {
  // A second search would clear the list while the first is still to deliver its devices.
  if (m_searching) return;
  const SettingsService* settings = context()->settings;
  const QStringList hints = discoveryHints(m_ip->text(), settings->config(), settings->history());
  m_searching = true;
  // Old results leave the screen at once, so that they cannot be taken for those of the new
  // search.
  m_devices.clear();
  showDevices();
  refresh();
  // Dropped when the screen is gone, since the result matters only to its list.
  context()->eip->discover(hints).then(this, [this](const QList<DiscoveredDevice>& devices) {
    m_searching = false;
    // m_devices has to be set before both calls: showDevices() builds the cards from it and
    // refresh() the count in the heading.
    m_devices = devices;
    showDevices();
    refresh();
    if (devices.isEmpty()) context()->navigator->showMessage(tr("No controllers found on the network."));
  });
}

// Rebuilds the list from m_devices; with no devices it only clears it.
void ConnectionScreen::showDevices() {
  // Taking an item out of a layout deletes neither the item nor its widget, so both are deleted
  // here; the frame takes its labels and button with it.
  while (QLayoutItem* item = m_deviceLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // These pointers went with the frames above; the list is refilled in the order of m_devices.
  m_useIp.clear();
  for (const DiscoveredDevice& device : m_devices) {
    QVBoxLayout* layout = nullptr;
    QFrame* frame = makeCard(layout);
    layout->setSpacing(4);
    auto* line = new QHBoxLayout;
    line->addWidget(new IconLabel(QStringLiteral("memory"), theme::kPrimary, 28), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(spacing::kLineGap);
    QLabel* title = wrapped(QStringLiteral("deviceTitle"), 15);
    theme::setBold(title);
    title->setText(deviceTitle(device));
    texts->addWidget(title);
    QLabel* vendor = wrapped(QStringLiteral("deviceVendor"), 12, QStringLiteral("dim"));
    vendor->setText(device.vendorName());
    texts->addWidget(vendor);
    QLabel* details = wrapped(QStringLiteral("deviceDetails"), 12, QStringLiteral("faint"));
    details->setText(deviceDetails(device));
    texts->addWidget(details);
    line->addLayout(texts, 1);
    auto* use = makeButton(QStringLiteral("useIpButton"), QStringLiteral("input"));
    use->setText(tr("Use IP"));
    // The click handler keeps its own copy, as the loop's reference does not outlast this call.
    const QString address = device.address;
    connect(use, &QPushButton::clicked, this, [this, address] {
      // Only fills the field; nothing is stored or connected until the user presses Connect.
      m_ip->setText(address);
      context()->navigator->showMessage(tr("IP Address: %1").arg(address), kMessageBriefMs);
    });
    line->addWidget(use, 0, Qt::AlignVCenter);
    layout->addLayout(line);
    m_deviceLayout->addWidget(frame);
    m_useIp.append(use);
  }
}

// Writes 1 or 0 to the control tag, reads it back, and shows and logs what was found.
void ConnectionScreen::writeControl(qint64 value) {
  const QString tag = m_controlTag->text().trimmed();
  if (tag.isEmpty()) return;
  AppContext* ctx = context();
  // Remembered before the write, so the tag is in the field the next time the screen is built,
  // even if the write fails.
  ctx->settings->setControlTag(tag);
  // A failed write still reads the tag back, and the attempt goes into the audit log also when the
  // screen was left meanwhile.
  ControllerWrite::sendAndReadBack(
      ctx, {tag, {}}, value, value ? audit::kControllerStart : audit::kControllerStop,
      [tag, value](const std::optional<PlcValue>& read) {
        // This lambda captures values only, not the screen, because the audit detail is needed
        // after the screen has gone. With no value read back it passes on nullopt.
        return audit::controlDetail(tag, value,
                                    read ? std::optional(plcValueToInteger(*read)) : std::nullopt);
      },
      this,
      [this, value](const PlcWriteResult& written, const std::optional<PlcValue>& read) {
        // The status line takes the value read back, while value only says which button was
        // pressed.
        showControlResult(value, written, read ? std::optional(plcValueToInteger(*read)) : std::nullopt);
      });
}

void ConnectionScreen::showControlResult(qint64 value, const PlcWriteResult& written,
                                         std::optional<qint64> readBack) {
  // Set even when empty, so a value from an earlier write does not stay on screen as the current
  // one.
  m_controlValue = readBack;
  refresh();
  // A failed write has said so already, with the tag and the reason.
  if (written.written)
    context()->navigator->showMessage(value ? tr("Start written (tag = 1)") : tr("Stop written (tag = 0)"),
                                      kMessageBriefMs, MessageTone::success);
}

}  // namespace velmora
