/*
 * Shows the controller's identity, link health and clock as rows of labels and keeps them current
 * by polling. The timer and the refresh button both lead to refreshNow(), which asks for the
 * identity and, once the answer is in, reads the clock tag. Answers are stored in members first
 * and then drawn by rebuild(), which sends no request itself and so can also run on the service's
 * change signal and from retranslate(). Captions are reached through members, but row values are
 * found by object name, so the names given in buildConnectedBody() and those used in rebuild()
 * must agree.
 */
#include "ui/screens/controller_info/controller_info_screen.h"

#include "ui/widgets/centred_column.h"

#include "core/plc/controller_health.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "ui/screens/controller_info/status_chip.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/busy_ring.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 760;
constexpr double kCaptionWidth = 180;
// Stands in for a value that is not known, both in a freshly built row and when rebuild() has
// nothing to show.
const QString kNone = QStringLiteral("—");

}  // namespace

// Builds all widgets first and calls retranslate() last, because that writes to nearly every one
// of them and ends in rebuild(), which looks the value labels up among the screen's descendants.
ControllerInfoScreen::ControllerInfoScreen(AppContext* ctx, QWidget* parent) : ScaffoldShell(ctx, parent) {
  m_refreshButton = addActionButton(QStringLiteral("refresh"));
  m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
  connect(m_refreshButton, &QToolButton::clicked, this, &ControllerInfoScreen::refreshNow);

  m_notConnected = new QLabel;
  m_notConnected->setObjectName(QStringLiteral("notConnectedLabel"));
  m_notConnected->setAlignment(Qt::AlignCenter);
  theme::setTextSize(m_notConnected, 16);
  theme::setTone(m_notConnected, QStringLiteral("warning"));
  bodyLayout()->addWidget(m_notConnected, 1);

  // The notice and the body share the layout with equal stretch; rebuild() shows exactly one of
  // them, so the visible one gets the whole area.
  m_body = buildConnectedBody();
  bodyLayout()->addWidget(m_body, 1);

  m_clockTag->setText(ctx->settings->clockTag());
  // A change of the service redraws from what is already stored; it does not fetch the identity or
  // the clock again.
  connect(ctx->eip, &EipService::changed, this, &ControllerInfoScreen::rebuild);
  connect(&m_timer, &QTimer::timeout, this, &ControllerInfoScreen::refreshNow);
  m_timer.start(kRefreshMs);
  // The timer's first tick comes after kRefreshMs, so without this the page would wait 3 s for its
  // first data. The zero delay puts the first refresh off until the event loop runs, after the
  // constructor has finished.
  QTimer::singleShot(0, this, &ControllerInfoScreen::refreshNow);
  retranslate();
}

QWidget* ControllerInfoScreen::buildConnectedBody() {
  auto* body = new CentredColumn(kColumnWidth, 8);
  QVBoxLayout* column = body->column();

  QGridLayout* identity = addSection(column, m_identityHeading);
  m_identityRing = new BusyRing(28);
  // The ring and the rows sit in neighbouring grid rows and are never visible together: rebuild()
  // shows the ring until an identity is stored.
  identity->addWidget(m_identityRing, 0, 0, 1, 2, Qt::AlignCenter);
  m_identityRows = new QWidget;
  auto* rows = new QGridLayout(m_identityRows);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setVerticalSpacing(6);
  addRow(rows, QStringLiteral("nameValue"), m_nameCaption);
  addRow(rows, QStringLiteral("vendorValue"), m_vendorCaption);
  addRow(rows, QStringLiteral("revisionValue"), m_revisionCaption);
  addRow(rows, QStringLiteral("serialValue"), m_serialCaption);
  addRow(rows, QStringLiteral("productCodeValue"), m_productCaption);
  addRow(rows, QStringLiteral("deviceTypeValue"), m_deviceTypeCaption);
  identity->addWidget(m_identityRows, 1, 0, 1, 2);

  QGridLayout* status = addSection(column, m_statusHeading);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(18);
  // Loops over the addresses of the members, so that each new chip is stored in its own member as
  // well as laid out. statusChips() returns them in this same order.
  for (StatusChip** chip : {&m_configured, &m_owned, &m_minorFault, &m_majorFault}) {
    *chip = new StatusChip;
    chips->addWidget(*chip);
  }
  chips->addStretch();
  status->addLayout(chips, 0, 0, 1, 2);

  QGridLayout* health = addSection(column, m_healthHeading);
  addRow(health, QStringLiteral("uptimeValue"), m_uptimeCaption);
  addRow(health, QStringLiteral("latencyValue"), m_latencyCaption);
  addRow(health, QStringLiteral("operationsValue"), m_operationsCaption);
  addRow(health, QStringLiteral("tagFailuresValue"), m_tagFailuresCaption);
  addRow(health, QStringLiteral("failuresValue"), m_failuresCaption);
  addRow(health, QStringLiteral("lifeBitValue"), m_lifeBitCaption);

  QGridLayout* clock = addSection(column, m_clockHeading);
  m_clockTagLabel = new QLabel;
  theme::setTextSize(m_clockTagLabel, 12);
  theme::setTone(m_clockTagLabel, QStringLiteral("dim"));
  clock->addWidget(m_clockTagLabel, 0, 0, 1, 2);
  auto* field = new QHBoxLayout;
  m_clockTag = new QLineEdit;
  m_clockTag->setObjectName(QStringLiteral("clockTagField"));
  theme::setMono(m_clockTag);
  connect(m_clockTag, &QLineEdit::returnPressed, this, &ControllerInfoScreen::saveClockTag);
  field->addWidget(m_clockTag, 1);
  m_saveClockTag = new QToolButton;
  m_saveClockTag->setObjectName(QStringLiteral("saveClockTagButton"));
  m_saveClockTag->setIcon(Icons::icon(QStringLiteral("save"), theme::kPrimary));
  connect(m_saveClockTag, &QToolButton::clicked, this, &ControllerInfoScreen::saveClockTag);
  field->addWidget(m_saveClockTag);
  clock->addLayout(field, 1, 0, 1, 2);
  m_clockHelp = new QLabel;
  theme::setTextSize(m_clockHelp, 12);
  theme::setTone(m_clockHelp, QStringLiteral("faint"));
  clock->addWidget(m_clockHelp, 2, 0, 1, 2);
  // Naming row 3 also makes the grid four rows long. The addRow() calls below therefore start at
  // row 4, with an 8 pixel gap between the help text and the times.
  clock->setRowMinimumHeight(3, 8);
  addRow(clock, QStringLiteral("controllerTimeValue"), m_controllerTimeCaption);
  addRow(clock, QStringLiteral("pcValue"), m_pcCaption);
  addRow(clock, QStringLiteral("driftValue"), m_driftCaption);

  column->addStretch();
  return body;
}

// Adds a heading and an empty card to the column and returns the card's grid. The heading comes
// back through the reference without text, which retranslate() supplies. Column 1 takes the spare
// width, so values stretch while captions keep their fixed width.
QGridLayout* ControllerInfoScreen::addSection(QLayout* column, QLabel*& heading) {
  heading = new QLabel;
  theme::setTextSize(heading, 15);
  theme::setBold(heading);
  theme::setTone(heading, QStringLiteral("accent"));
  heading->setContentsMargins(0, 8, 0, 0);
  column->addWidget(heading);
  auto* card = new QFrame;
  card->setProperty("card", true);
  auto* grid = new QGridLayout(card);
  grid->setContentsMargins(16, 12, 16, 12);
  grid->setVerticalSpacing(6);
  grid->setColumnStretch(1, 1);
  column->addWidget(card);
  return grid;
}

// Appends a caption and a value below whatever the grid already holds. A new QGridLayout already
// counts one row, so the first pair of an empty card lands in row 1 and row 0 stays empty, which
// takes no height. The caption is handed back for retranslate(); the value is found later by its
// object name.
QLabel* ControllerInfoScreen::addRow(QGridLayout* grid, const QString& name, QLabel*& caption) {
  const int row = grid->rowCount();
  caption = new QLabel;
  caption->setFixedWidth(theme::px(kCaptionWidth));
  theme::setTone(caption, QStringLiteral("dim"));
  // Aligned to the top so that the caption stays beside the first line when a long value wraps.
  grid->addWidget(caption, row, 0, Qt::AlignTop);
  auto* value = new QLabel(kNone);
  value->setObjectName(name);
  value->setWordWrap(true);
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(value, row, 1);
  return value;
}

void ControllerInfoScreen::retranslate() {
  setTitle(tr("Controller info"));
  m_refreshButton->setToolTip(tr("Refresh"));
  m_notConnected->setText(tr("Not connected."));
  m_identityHeading->setText(tr("Identity"));
  // These names read the same in both languages.
  m_nameCaption->setText(QStringLiteral("Name"));
  m_vendorCaption->setText(tr("Vendor"));
  m_revisionCaption->setText(tr("Firmware revision"));
  m_serialCaption->setText(tr("Serial number"));
  m_productCaption->setText(tr("Product code"));
  m_deviceTypeCaption->setText(tr("Device type"));
  m_statusHeading->setText(QStringLiteral("Status"));
  m_configured->setText(tr("Configured"));
  m_owned->setText(tr("Owned"));
  m_minorFault->setText(tr("Minor fault"));
  m_majorFault->setText(tr("Major fault"));
  m_healthHeading->setText(tr("Health"));
  m_uptimeCaption->setText(tr("Connection uptime"));
  m_latencyCaption->setText(tr("Latency (round-trip)"));
  m_operationsCaption->setText(tr("Operations OK / failed"));
  m_operationsCaption->setToolTip(tr("Failures of the link: no answer in time, no connection, a connection "
                                     "refused or lost."));
  m_tagFailuresCaption->setText(tr("Tag errors"));
  m_tagFailuresCaption->setToolTip(tr("Reads and writes of tags the controller does not have, or not with "
                                      "the type or size asked for. The link answered: they do not count as "
                                      "its failures."));
  m_failuresCaption->setText(tr("Consecutive failures"));
  m_lifeBitCaption->setText(tr("Lifebit"));
  m_clockHeading->setText(tr("Controller clock"));
  m_clockTagLabel->setText(tr("WallClock tag (Logix DINT[7]) — optional"));
  m_clockHelp->setText(tr("A DINT[7]: year, month, day, hour, min, sec, µs."));
  m_saveClockTag->setToolTip(tr("Save"));
  m_controllerTimeCaption->setText(tr("Controller time"));
  m_pcCaption->setText(QStringLiteral("PC"));
  m_driftCaption->setText(tr("Drift (PC − PLC)"));
  // Redraws the values too, since the captions and the values are set in different places.
  rebuild();
}

// Without a connection the stored identity and clock are dropped at once, even while a fetch is
// still running, so old data is not kept for the next connection.
void ControllerInfoScreen::refreshNow() {
  EipService* eip = context()->eip;
  if (!eip->connected()) {
    m_info.reset();
    clearClock();
    rebuild();
    return;
  }
  // Ticks keep coming every 3 s, so a slow answer would otherwise let requests pile up. The flag
  // covers the identity fetch; it is cleared before the clock read begins.
  if (m_busy) return;
  m_busy = true;
  // Passing this as context runs the continuation in the screen's thread and drops it if the
  // screen is gone by then. An empty answer is stored as well, which brings the ring back, and the
  // clock is read either way.
  eip->fetchIdentity().then(this, [this](std::optional<ControllerInfo> info) {
    m_info = std::move(info);
    m_busy = false;
    rebuild();
    readClock();
  });
}

// Stores the text as typed, then reads the clock straight away instead of waiting for the next
// tick.
void ControllerInfoScreen::saveClockTag() {
  context()->settings->setClockTag(m_clockTag->text());
  readClock();
}

void ControllerInfoScreen::readClock() {
  EipService* eip = context()->eip;
  // The name comes from the field, not from the settings, so an edited name is used by the next
  // refresh even before it is saved. A field with nothing but spaces counts as no tag.
  const QString tag = m_clockTag->text().trimmed();
  if (tag.isEmpty() || !eip->connected()) {
    clearClock();
    rebuild();
    return;
  }
  // The tag is captured by value: the answer is decoded under the name it was requested with, even
  // if the field has been edited meanwhile.
  eip->readBatch(untypedTagRefs(clockElementTags(tag)), PlcRoute::oneShot)
      .then(this, [this, tag](const PlcReadings& readings) {
        m_controllerTime = controllerClockTime(readings.valuesByName(), tag);
        // Cleared first, so that an answer which yields no time leaves no drift from an earlier
        // read. The PC's time is taken when the answer arrives, so the answer's way back counts
        // into the drift.
        m_drift.reset();
        if (m_controllerTime) m_drift = clockDriftSeconds(QDateTime::currentDateTime(), *m_controllerTime);
        rebuild();
      });
}

// Changes the stored values but not the labels; callers follow it with rebuild().
void ControllerInfoScreen::clearClock() {
  m_controllerTime.reset();
  m_drift.reset();
}

void ControllerInfoScreen::rebuild() {
  const EipService* eip = context()->eip;
  const bool connected = eip->connected();
  m_notConnected->setVisible(!connected);
  m_body->setVisible(connected);
  m_refreshButton->setVisible(connected);
  // The hidden body keeps its last texts. They are overwritten in the same call that shows it
  // again.
  if (!connected) return;

  // Uses the label without testing it, so each name passed here must have been created by
  // addRow().
  auto set = [this](const char* name, const QString& text) {
    findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
  };
  m_identityRing->setVisible(!m_info);
  m_identityRows->setVisible(m_info.has_value());
  // The serial's digits are put in upper case before the prefix is added, the device type's are
  // left as they are, and neither is padded: 255 gives 0xFF as a serial, 14 gives 0xe as a device
  // type.
  if (m_info) {
    set("nameValue", m_info->name);
    set("vendorValue", m_info->vendorName());
    set("revisionValue", m_info->revision());
    set("serialValue", QStringLiteral("0x") + QString::number(m_info->serial, 16).toUpper());
    set("productCodeValue", QString::number(m_info->productCode));
    set("deviceTypeValue", QStringLiteral("0x") + QString::number(m_info->deviceType, 16));
  }

  // Until an identity is there, a status word of 0 is decoded. A missing configured flag is marked
  // amber, while the other three show the neutral off colour when not set.
  const auto flags = ControllerStatusFlags::fromStatusWord(m_info ? m_info->status : 0);
  m_configured->setState(flags.configured, flags.configured ? theme::kGreenAccent : theme::kAmber);
  m_owned->setState(flags.owned, flags.owned ? theme::kCyanAccent : theme::kMarkOff);
  m_minorFault->setState(flags.minorFault, flags.minorFault ? theme::kRedAccent : theme::kMarkOff);
  m_majorFault->setState(flags.majorFault, flags.majorFault ? theme::kRedAccent : theme::kMarkOff);

  // The uptime is worked out on each redraw, so it moves on in steps, not every second.
  const auto since = eip->connectedSince();
  set("uptimeValue", since ? formatUptime(since->secsTo(QDateTime::currentDateTime())) : kNone);
  // Tests whether a latency is present, not its value, so a measured 0 still reads as 0 ms and not
  // as a dash.
  const auto latency = eip->latencyMs();
  set("latencyValue", latency ? QStringLiteral("%1 ms").arg(*latency) : kNone);
  set("operationsValue", formatOperationCounts(eip->okCount(), eip->failCount()));
  set("tagFailuresValue", QString::number(eip->tagFailCount()));
  set("failuresValue", QString::number(eip->consecutiveFailures()));
  // The bit itself, as the controller's programmers read it.
  set("lifeBitValue", eip->lifeBit() ? QStringLiteral("1") : QStringLiteral("0"));

  set("controllerTimeValue", m_controllerTime ? formatClockTime(*m_controllerTime) : kNone);
  set("pcValue", formatClockTime(QDateTime::currentDateTime()));
  set("driftValue", m_drift ? QStringLiteral("%1 s").arg(*m_drift) : kNone);
}

// Returns an empty string for an unknown name. While disconnected it still gives the text last
// drawn.
QString ControllerInfoScreen::valueText(const QString& rowName) const {
  const auto* label = findChild<QLabel*>(rowName);
  return label ? label->text() : QString();
}

QList<StatusChip*> ControllerInfoScreen::statusChips() const {
  return {m_configured, m_owned, m_minorFault, m_majorFault};
}

// Also true while disconnected and after a fetch that brought no identity, not just during a
// running one.
bool ControllerInfoScreen::identityPending() const {
  return !m_info.has_value();
}

}  // namespace velmora
