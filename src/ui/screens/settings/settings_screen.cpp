/*
 * Builds a column of cards once and then only updates it. The retranslate method sets the texts
 * that depend on the language and ends in refresh, which sets the values read from the settings
 * service. The choices hand a picked value to the service in their handlers, and the change
 * signals of the service and its history lead back to refresh. The build methods must run before
 * the first retranslate, because they create the labels and choices it writes to.
 */
#include "ui/screens/settings/settings_screen.h"

#include "ui/widgets/card.h"
#include "ui/widgets/centred_column.h"

#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/navigator.h"
#include "ui/screens/audit_log/action_log_screen.h"
#include "ui/frame/not_yet_screen.h"
#include "ui/screens/users/user_management_screen.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/segmented_choice.h"
#include "ui/widgets/spacing.h"
#include "ui/widgets/tap_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 860;

// The colour is written with its alpha part, which the default form of QColor::name would drop,
// turning a translucent line opaque.
QFrame* divider() {
  auto* line = new QFrame;
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(theme::kDivider.name(QColor::HexArgb)));
  return line;
}

// One line of a card: icon, title over an optional dimmed subtitle, and an optional control at
// the right. Gives the line's layout.
QHBoxLayout* rowLayout(const QString& icon, QLabel*& title, QLabel*& subtitle, QWidget* trailing = nullptr) {
  // The labels and the layout start without a parent. They get one when the caller adds the layout
  // to a card or sets it on a row, so the result must not be dropped.
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 10, 0, 10);
  line->setSpacing(spacing::kIconGap);
  line->addWidget(new IconLabel(icon, theme::kPrimary, 24), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::kLineGap);
  title = new QLabel;
  theme::setTextSize(title, 15);
  texts->addWidget(title);
  subtitle = new QLabel;
  subtitle->setWordWrap(true);
  theme::setTextSize(subtitle, 12);
  theme::setTone(subtitle, QStringLiteral("dim"));
  texts->addWidget(subtitle);
  // The texts take all the spare width, which pushes the trailing control to the right edge.
  line->addLayout(texts, 1);
  if (trailing) line->addWidget(trailing, 0, Qt::AlignVCenter);
  return line;
}

// The order of the options matters beyond their display: retranslate addresses them by index. An
// option with an empty text gets its caption there.
SegmentedChoice* choice(const QString& name, const QList<QPair<QVariant, QString>>& options) {
  auto* widget = new SegmentedChoice;
  widget->setObjectName(name);
  for (const auto& [value, text] : options) widget->addOption(value, text);
  return widget;
}

}  // namespace

SettingsScreen::SettingsScreen(AppContext* ctx, QWidget* parent) : ScaffoldShell(ctx, parent) {
  // The order of the calls that follow is the order on the screen, top to bottom.
  auto* body = new CentredColumn(kColumnWidth, 12);
  QVBoxLayout* column = body->column();
  column->addWidget(buildVersionCard());
  column->addWidget(buildAppearanceCard());
  column->addWidget(buildPollingCard());
  column->addWidget(buildNavigationCard());
  column->addSpacing(8);
  column->addWidget(buildHistoryHeading());

  m_emptyHistory = new QLabel;
  m_emptyHistory->setAlignment(Qt::AlignCenter);
  m_emptyHistory->setContentsMargins(spacing::kEmptyNotePadding);
  theme::setTone(m_emptyHistory, QStringLiteral("faint"));
  column->addWidget(m_emptyHistory);
  // History cards go into a layout of their own, so they can come and go without disturbing the
  // rest of the column. The stretch after it keeps everything at the top when the window is taller
  // than the content.
  m_historyLayout = new QVBoxLayout;
  m_historyLayout->setSpacing(spacing::kGap);
  column->addLayout(m_historyLayout);
  column->addStretch();
  bodyLayout()->addWidget(body);

  connect(ctx->settings, &SettingsService::changed, this, &SettingsScreen::refresh);
  // The history is a list with its own change signal, so it is connected in addition to the
  // service's.
  connect(&ctx->settings->history(), &ProjectListBase::changed, this, &SettingsScreen::refresh);
  // Has to come last: it writes to the widgets created above and fills in the current values
  // through refresh.
  retranslate();
}

QWidget* SettingsScreen::buildVersionCard() {
  QVBoxLayout* layout = nullptr;
  // makeCard hands back the card's inner layout through its first argument, which is why the
  // pointer starts as null and is used right after.
  QFrame* frame = makeCard(layout, {16, 8, 16, 8}, 0);
  // VELMORA_VERSION has to expand to a string literal, because QStringLiteral builds its data at
  // compile time and takes no variable.
  auto* version = new QLabel(QStringLiteral("v") + QStringLiteral(VELMORA_VERSION));
  version->setObjectName(QStringLiteral("versionText"));
  theme::setTextSize(version, 16);
  theme::setBold(version);
  version->setStyleSheet(QStringLiteral("color: %1;").arg(theme::kCyanAccent.name()));
  layout->addLayout(rowLayout(QStringLiteral("info"), m_versionRow.title, m_versionRow.subtitle, version));
  // Names of the program, the same in every language.
  m_versionRow.title->setText(QStringLiteral("Version"));
  m_versionRow.subtitle->setText(QStringLiteral("Velmora"));
  return frame;
}

QWidget* SettingsScreen::buildAppearanceCard() {
  QVBoxLayout* layout = nullptr;
  QFrame* frame = makeCard(layout, {16, 8, 16, 8}, 0);
  m_language = choice(QStringLiteral("languageChoice"),
                      {{QStringLiteral("de"), QString()}, {QStringLiteral("en"), QString()}});
  connect(m_language, &SegmentedChoice::chosen, this,
          [this](const QVariant& code) { context()->settings->setLocale(code.toString()); });
  layout->addLayout(
      rowLayout(QStringLiteral("language"), m_languageRow.title, m_languageRow.subtitle, m_language));
  // This row has no second line. Hiding the empty label keeps it from taking up height in the
  // layout.
  m_languageRow.subtitle->hide();
  layout->addWidget(divider());

  // The captions come with the language.
  m_scale = choice(QStringLiteral("scaleChoice"),
                   {{1.0, QString()}, {1.15, QString()}, {1.3, QString()}, {1.5, QString()}});
  // The value of an option is the factor itself, not its index: picking the third option sends
  // 1.3.
  connect(m_scale, &SegmentedChoice::chosen, this,
          [this](const QVariant& factor) { context()->settings->setUiScale(factor.toDouble()); });
  layout->addLayout(rowLayout(QStringLiteral("text_fields"), m_scaleRow.title, m_scaleRow.subtitle, m_scale));
  return frame;
}

QWidget* SettingsScreen::buildPollingCard() {
  QVBoxLayout* layout = nullptr;
  QFrame* frame = makeCard(layout, {16, 8, 16, 8}, 0);
  // These captions are numbers with units, the same in both languages, so they are set here once
  // and retranslate leaves them alone.
  m_hmiPoll = choice(QStringLiteral("hmiPollChoice"), {{200, QStringLiteral("200 ms")},
                                                       {500, QStringLiteral("500 ms")},
                                                       {1000, QStringLiteral("1 s")},
                                                       {2000, QStringLiteral("2 s")}});
  connect(m_hmiPoll, &SegmentedChoice::chosen, this,
          [this](const QVariant& ms) { context()->settings->setHmiPollMs(ms.toInt()); });
  layout->addLayout(rowLayout(QStringLiteral("sync"), m_hmiPollRow.title, m_hmiPollRow.subtitle, m_hmiPoll));
  layout->addWidget(divider());

  // Only the option for 0 has a word as its caption, which is filled in by retranslate as "Off".
  m_autoSync = choice(QStringLiteral("autoSyncChoice"), {{0, QString()},
                                                         {100, QStringLiteral("100 ms")},
                                                         {250, QStringLiteral("250 ms")},
                                                         {500, QStringLiteral("500 ms")}});
  // Unlike the HMI rate, this period goes to two places: the settings service and, directly, the
  // EIP service. Picking "250 ms" gives 250 to both.
  connect(m_autoSync, &SegmentedChoice::chosen, this, [this](const QVariant& ms) {
    context()->settings->setAutoSyncMs(ms.toInt());
    context()->eip->setAutoSyncMs(ms.toInt());
  });
  layout->addLayout(
      rowLayout(QStringLiteral("flash_on"), m_autoSyncRow.title, m_autoSyncRow.subtitle, m_autoSync));
  return frame;
}

// Fills `row` with the labels it creates, so the caller keeps them for retranslate; until then the
// title is blank. The whole line is one tap target, and the chevron is only a sign of that.
TapRow* SettingsScreen::addNavigationRow(QVBoxLayout* card, const QString& icon, Row& row) {
  auto* tap = new TapRow;
  auto* chevron = new IconLabel(QStringLiteral("chevron_right"), theme::kTextDim, 24);
  QHBoxLayout* line = rowLayout(icon, row.title, row.subtitle, chevron);
  // Replaces the margins set by rowLayout, leaving room between the content and the edge of the
  // tap area.
  line->setContentsMargins(8, 10, 4, 10);
  tap->setLayout(line);
  row.subtitle->hide();
  card->addWidget(tap);
  return tap;
}

QWidget* SettingsScreen::buildNavigationCard() {
  QVBoxLayout* layout = nullptr;
  QFrame* frame = makeCard(layout, {16, 8, 16, 8}, 0);
  // The card's side margin is halved because each row brings 8 of its own on the left: 8 + 8 puts
  // the icons 16 from the edge, the side margin given to the other cards.
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(2);
  TapRow* users = addNavigationRow(layout, QStringLiteral("manage_accounts"), m_usersRow);
  users->setObjectName(QStringLiteral("userManagementRow"));
  connect(users, &TapRow::clicked, this,
          [this] { context()->navigator->push(new UserManagementScreen(context())); });
  TapRow* log = addNavigationRow(layout, QStringLiteral("history"), m_logRow);
  log->setObjectName(QStringLiteral("actionLogRow"));
  connect(log, &TapRow::clicked, this,
          [this] { context()->navigator->push(new ActionLogScreen(context())); });
  TapRow* about = addNavigationRow(layout, QStringLiteral("gavel"), m_aboutRow);
  about->setObjectName(QStringLiteral("aboutRow"));
  // The title is passed as a function, so it is translated when it is asked for and not when the
  // row is tapped. Naming SettingsScreen::tr keeps it in the same translation context as the row's
  // own title.
  connect(about, &TapRow::clicked, this, [this] {
    context()->navigator->push(
        new NotYetScreen(context(), [] { return SettingsScreen::tr("About & Legal"); }));
  });
  return frame;
}

QWidget* SettingsScreen::buildHistoryHeading() {
  auto* heading = new QWidget;
  auto* line = new QHBoxLayout(heading);
  line->setContentsMargins(4, 0, 0, 0);
  m_historyHeading = new QLabel;
  theme::setTextSize(m_historyHeading, 16);
  theme::setBold(m_historyHeading);
  line->addWidget(m_historyHeading, 1);
  m_clearHistory = new QPushButton;
  m_clearHistory->setObjectName(QStringLiteral("clearHistoryButton"));
  m_clearHistory->setProperty("kind", "text");
  m_clearHistory->setIcon(Icons::icon(QStringLiteral("delete_sweep"), theme::kRedAccent));
  m_clearHistory->setStyleSheet(QStringLiteral("color: %1;").arg(theme::kRedAccent.name()));
  // Only the service is told to clear. The cards go when refresh runs on the resulting change.
  connect(m_clearHistory, &QPushButton::clicked, this, [this] { context()->settings->clearHistory(); });
  line->addWidget(m_clearHistory);
  return heading;
}

QList<TapRow*> SettingsScreen::historyCards() const {
  QList<TapRow*> cards;
  for (const HistoryCard& entry : m_historyCards) cards.append(entry.card);
  return cards;
}

// Brings the number of cards to `count` by adding or removing at the end only; the others stay and
// just get new texts in refresh. Going from three cards to one removes index 2, then index 1.
void SettingsScreen::resizeHistory(int count) {
  while (m_historyCards.size() > count) {
    // The card may be the one whose tap led here: delete it once its event is over.
    TapRow* card = m_historyCards.takeLast().card;
    m_historyLayout->removeWidget(card);
    // The deletion waits for the event loop, so the card is hidden now; otherwise it would stay
    // visible until then, outside the layout.
    card->hide();
    card->deleteLater();
  }
  while (m_historyCards.size() < count) {
    const int index = int(m_historyCards.size());
    HistoryCard entry;
    entry.card = new TapRow;
    entry.card->setProperty("card", true);
    entry.card->setObjectName(QStringLiteral("history_%1").arg(index));
    auto* line = rowLayout(QStringLiteral("history"), entry.title, entry.subtitle);
    line->setContentsMargins(16, 12, 16, 12);
    entry.card->setLayout(line);
    // The index stays right for the card's whole life because cards are never reordered or removed
    // from the middle. It selects whichever entry stands there at the time of the tap.
    connect(entry.card, &TapRow::clicked, this, [this, index] { useHistoryEntry(index); });
    m_historyLayout->addWidget(entry.card);
    m_historyCards.append(entry);
  }
}

void SettingsScreen::useHistoryEntry(int index) {
  const QList<HistoryEntry> history = context()->settings->history();
  if (index < 0 || index >= history.size()) return;
  // Taken by value before setConfig, whose change signals can run refresh and rebuild the cards;
  // the message below still names the entry that was tapped.
  const PlcConfig config = history[index].config();
  context()->settings->setConfig(config);
  context()->navigator->showMessage(
      tr("Connection set to %1 · Slot (CPU) %2").arg(config.ip).arg(config.slot));
}

void SettingsScreen::refresh() {
  const SettingsService* settings = context()->settings;
  m_language->setValue(settings->locale());
  m_scale->setValue(settings->uiScale());
  m_hmiPoll->setValue(settings->hmiPollMs());
  m_autoSync->setValue(settings->autoSyncMs());

  const QList<HistoryEntry> history = settings->history();
  // Must come before the loop, which writes entry i into card i and relies on there being one card
  // for each entry.
  resizeHistory(int(history.size()));
  for (int i = 0; i < history.size(); ++i) {
    const HistoryEntry& entry = history[i];
    m_historyCards[i].title->setText(QStringLiteral("%1 · Slot (CPU) %2").arg(entry.ip).arg(entry.slot));
    QString subtitle = tr("Duration: %1").arg(HistoryEntry::formatDuration(entry.totalSeconds));
    // An entry without a last connection time shows only its duration.
    if (entry.lastConnected)
      subtitle += tr("  ·  Last connected: %1")
                      .arg(entry.lastConnected->toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    m_historyCards[i].subtitle->setText(subtitle);
  }
  // The two are opposites: the clear button shows when there are entries, the note when there are
  // none.
  m_clearHistory->setHidden(history.isEmpty());
  m_emptyHistory->setHidden(!history.isEmpty());
}

void SettingsScreen::retranslate() {
  setTitle(tr("Settings"));
  m_languageRow.title->setText(tr("Language"));
  // The indexes in these calls follow the order in which the build methods listed the options: for
  // the display size, 0 is 1.0 and 3 is 1.5. Reordering options there means reordering the
  // captions here.
  m_language->setOptionText(0, tr("German"));
  m_language->setOptionText(1, tr("English"));
  m_scaleRow.title->setText(tr("Display size"));
  m_scaleRow.subtitle->setText(tr("Text and symbols"));
  m_scale->setOptionText(0, tr("Standard"));
  m_scale->setOptionText(1, tr("Large"));
  m_scale->setOptionText(2, tr("Larger"));
  m_scale->setOptionText(3, tr("Extra large"));
  m_hmiPollRow.title->setText(tr("HMI refresh rate"));
  m_hmiPollRow.subtitle->setText(tr("How often tiles are refreshed"));
  m_autoSyncRow.title->setText(tr("Background cache"));
  m_autoSyncRow.subtitle->setText(
      tr("Keeps values pre-fetched — much faster over WLAN. Turn off if the controller is heavily loaded."));
  m_autoSync->setOptionText(0, tr("Off"));
  m_usersRow.title->setText(tr("User Management"));
  m_logRow.title->setText(tr("View user action log"));
  m_aboutRow.title->setText(tr("About & Legal"));
  m_historyHeading->setText(tr("Previous Connections"));
  m_clearHistory->setText(tr("Clear connection history"));
  m_emptyHistory->setText(tr("No entries yet."));
  // The history lines contain translated words such as the duration label, so they have to be
  // composed again after a change of language.
  refresh();
}

}  // namespace velmora
