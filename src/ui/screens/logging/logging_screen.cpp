/*
 * Lays out the logging page once and then keeps its widgets in step with the shared background
 * logger. The buttons, the interval list and the add row pass the user's wishes to the logger;
 * what the page shows is read back from it in refresh(), which runs on its changed signal. A
 * change of the controller link redoes only the controls. The page keeps no copy of the tags or
 * samples: cards and logged tags are matched purely by position, so card 0 shows tag 0.
 */
#include "ui/screens/logging/logging_screen.h"

#include "core/exchange/file_io.h"
#include "core/exchange/file_stamp.h"
#include "core/logging/background_logger.h"
#include "core/logging/log_csv.h"
#include "core/model/number_text.h"
#include "core/plc/eip_service.h"
#include "ui/frame/navigator.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/read_failure.h"
#include "ui/widgets/spacing.h"
#include "ui/widgets/status_dot.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 760;
// Seconds. They stand in ascending order because refreshInterval() sorts the list only when it has
// to add a value.
constexpr int kIntervalChoices[] = {1, 2, 5, 10, 30, 60};

}  // namespace

// The widgets must all exist before the closing retranslate(), which sets their texts and runs the
// first refresh(); both use the member pointers without a null check.
LoggingScreen::LoggingScreen(AppContext* ctx, QWidget* parent) : ScaffoldShell(ctx, parent) {
  auto* body = new CentredColumn(kColumnWidth, 12);
  QVBoxLayout* column = body->column();
  column->addWidget(buildStatusCard());
  column->addSpacing(4);
  // The same word in both languages.
  auto* heading = new QLabel(QStringLiteral("Tags"));
  theme::setTextSize(heading, 16);
  theme::setBold(heading);
  column->addWidget(heading);
  column->addWidget(buildAddRow());
  // The cards get a layout of their own, so resizeCards() can add at its end without minding the
  // empty notice and the stretch below.
  m_cardLayout = new QVBoxLayout;
  m_cardLayout->setSpacing(spacing::kGap);
  column->addLayout(m_cardLayout);
  m_empty = new EmptyState;
  column->addWidget(m_empty);
  column->addStretch();
  bodyLayout()->addWidget(body);

  connect(ctx->backgroundLogger, &BackgroundLogger::changed, this, &LoggingScreen::refresh);
  // Only the controls depend on the link.
  connect(ctx->eip, &EipService::linkChanged, this, &LoggingScreen::refreshControls);
  retranslate();
}

QWidget* LoggingScreen::buildStatusCard() {
  QVBoxLayout* layout = nullptr;
  QFrame* frame = makeCard(layout);
  frame->setObjectName(QStringLiteral("statusCard"));

  auto* state = new QHBoxLayout;
  state->setSpacing(spacing::kCardGap);
  m_dot = new StatusDot;
  state->addWidget(m_dot);
  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("statusLabel"));
  theme::setTextSize(m_status, 15);
  theme::setBold(m_status);
  state->addWidget(m_status, 1);
  m_sampleCount = new QLabel;
  m_sampleCount->setObjectName(QStringLiteral("sampleCount"));
  theme::setTone(m_sampleCount, QStringLiteral("dim"));
  state->addWidget(m_sampleCount);
  layout->addLayout(state);

  auto* interval = new QHBoxLayout;
  interval->setSpacing(spacing::kCardGap);
  m_intervalLabel = new QLabel;
  interval->addWidget(m_intervalLabel);
  m_interval = new QComboBox;
  m_interval->setObjectName(QStringLiteral("intervalChoice"));
  // activated comes only from a choice by the user, not from setCurrentIndex(), so
  // refreshInterval() cannot feed a value back into the logger. The seconds are taken from the
  // item data because an extra interval shifts the positions: index 4 is normally 30, but 15 when
  // the logger holds 15.
  connect(m_interval, &QComboBox::activated, this, [this](int index) {
    context()->backgroundLogger->setInterval(m_interval->itemData(index).toInt());
  });
  interval->addWidget(m_interval);
  interval->addStretch();
  layout->addLayout(interval);

  // Both buttons sit in the card, but refreshControls() shows just one of them at a time.
  m_start = makeButton(QStringLiteral("startButton"), QStringLiteral("play_arrow"), theme::kStartFill);
  m_stop = makeButton(QStringLiteral("stopButton"), QStringLiteral("stop"), theme::kStopFill);
  connect(m_start, &QPushButton::clicked, this, [this] { context()->backgroundLogger->start(); });
  connect(m_stop, &QPushButton::clicked, this, [this] { context()->backgroundLogger->stop(); });
  layout->addWidget(m_start);
  layout->addWidget(m_stop);

  m_connectFirst = new QLabel;
  m_connectFirst->setObjectName(QStringLiteral("connectFirst"));
  theme::setTextSize(m_connectFirst, 12);
  theme::setTone(m_connectFirst, QStringLiteral("warning"));
  layout->addWidget(m_connectFirst);

  auto* files = new QHBoxLayout;
  files->setSpacing(spacing::kCardGap);
  m_export = makeButton(QStringLiteral("exportButton"), QStringLiteral("download"));
  m_clear = makeButton(QStringLiteral("clearButton"), QStringLiteral("cleaning_services"));
  connect(m_export, &QPushButton::clicked, this, &LoggingScreen::exportCsv);
  connect(m_clear, &QPushButton::clicked, this, [this] { context()->backgroundLogger->clear(); });
  files->addWidget(m_export, 1);
  files->addWidget(m_clear, 1);
  layout->addLayout(files);
  return frame;
}

QWidget* LoggingScreen::buildAddRow() {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(spacing::kGap);
  m_tagField = new QLineEdit;
  m_tagField->setObjectName(QStringLiteral("tagField"));
  theme::setMono(m_tagField);
  connect(m_tagField, &QLineEdit::returnPressed, this, &LoggingScreen::addTag);
  // The widget that goes into the row is the one FieldChecks returns for the field. The checks
  // object is a child of the screen and lives as long as it does.
  line->addWidget((new FieldChecks(this))->addTag(m_tagField, context()->tags, false), 1);
  m_type = new QComboBox;
  m_type->setObjectName(QStringLiteral("typeChoice"));
  // The item data is the "real" flag that addTag() hands to the logger, so the shown names can
  // change without touching the logic.
  m_type->addItem(enumName(DataType::real), true);
  m_type->addItem(enumName(DataType::integer), false);
  line->addWidget(m_type);
  m_add = new QToolButton;
  m_add->setObjectName(QStringLiteral("addButton"));
  m_add->setIcon(Icons::icon(QStringLiteral("add_circle"), theme::kCyan));
  connect(m_add, &QToolButton::clicked, this, &LoggingScreen::addTag);
  line->addWidget(m_add);
  return row;
}

// Reached by Return in the field and by the add button. The text goes to the logger as typed; the
// field is then cleared, while the type stays chosen for the next tag.
void LoggingScreen::addTag() {
  context()->backgroundLogger->addTag(m_tagField->text(), m_type->currentData().toBool());
  m_tagField->clear();
}

// Only opens the dialog and returns. Writing starts when a file has been selected, so cancelling
// does nothing, and the logger may go on recording while the dialog is open.
void LoggingScreen::exportCsv() {
  if (context()->backgroundLogger->samples().isEmpty()) return;
  const QString suggested =
      QDir(FileIo::dialogFolder()).filePath(QStringLiteral("Log_%1.csv").arg(dateTimeStamp()));
  auto* dialog = new QFileDialog(this, tr("Export CSV"), suggested, tr("CSV files (*.csv)"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix(QStringLiteral("csv"));
  // open() returns at once, so the dialog has to outlive this method; it deletes itself when
  // closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    // Passing the screen as context makes the result arrive on the screen's thread, where widgets
    // may be used. If the screen is destroyed first, the continuation does not run, so it never
    // meets a dangling pointer.
    context()->backgroundLogger->writeCsv(path).then(this, [this](const FileResult& result) {
      if (result.ok())
        context()->navigator->showMessage(tr("Saved") + QStringLiteral(": ") + result.path, kMessageMs,
                                          MessageTone::success);
      else
        context()->navigator->showMessage(result.error, kMessageLongMs, MessageTone::error);
    });
  });
  dialog->open();
}

QStringList LoggingScreen::tagInfoTexts() const {
  QStringList texts;
  for (const TagCard& card : m_cards) texts.append(card.info->text());
  return texts;
}

QList<QToolButton*> LoggingScreen::deleteButtons() const {
  QList<QToolButton*> buttons;
  for (const TagCard& card : m_cards) buttons.append(card.remove);
  return buttons;
}

// Brings the number of cards to count by adding or removing at the end only. The cards left are
// reused and refresh() rewrites their contents: when the first of three tags goes, the last card
// is dropped and the other two take over the remaining tags.
void LoggingScreen::resizeCards(int count) {
  while (m_cards.size() > count) {
    // The card may hold the delete button whose click led here: delete it after the event.
    QWidget* card = m_cards.takeLast().card;
    // The card lives on until the event loop deletes it, so it is taken out of the layout and
    // hidden now to free its place at once.
    m_cardLayout->removeWidget(card);
    card->hide();
    card->deleteLater();
  }
  while (m_cards.size() < count) {
    // Equals the index this card is about to get in m_cards. The click handler keeps a copy, which
    // stays right because cards are never inserted or removed in the middle.
    const int position = int(m_cards.size());
    TagCard entry;
    QVBoxLayout* layout = nullptr;
    auto* frame = makeCard(layout);
    frame->setObjectName(QStringLiteral("tag_%1").arg(position));
    auto* line = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(spacing::kLineGap);
    entry.name = new ElidedLabel;
    theme::setTextSize(entry.name, 13);
    theme::setMono(entry.name);
    texts->addWidget(entry.name);
    entry.info = new QLabel;
    entry.info->setWordWrap(true);
    theme::setTextSize(entry.info, 12);
    theme::setTone(entry.info, QStringLiteral("dim"));
    texts->addWidget(entry.info);
    line->addLayout(texts, 1);
    entry.remove = new QToolButton;
    entry.remove->setIcon(Icons::icon(QStringLiteral("delete"), theme::kRedAccent));
    connect(entry.remove, &QToolButton::clicked, this,
            [this, position] { context()->backgroundLogger->removeTag(position); });
    line->addWidget(entry.remove, 0, Qt::AlignVCenter);
    layout->addLayout(line);
    entry.card = frame;
    m_cardLayout->addWidget(frame);
    m_cards.append(entry);
  }
}

// Gives the type followed by the first that applies: the reason of a failed read, the statistics,
// or nothing when the tag has no values yet.
QString LoggingScreen::infoText(const LoggedTag& tag, const QMap<QString, TagStats>& stats) const {
  const QString type = enumName(tag.real ? DataType::real : DataType::integer);
  // Statistics of earlier steps would hide that the tag gives nothing now.
  if (const auto failure = context()->backgroundLogger->failureFor(tag.name))
    return type + QStringLiteral("  ·  ") + read_failure::textWithReason(*failure);
  const auto it = stats.constFind(tag.name);
  if (it == stats.cend()) return type;
  // Minimum and maximum follow the tag's type. The average below is shown as a real number even
  // for integer tags, since the mean of 1 and 2 is 1.5.
  const auto shown = [real = tag.real](const PlcValue& value) {
    return real ? realText(plcValueToDouble(value)) : LogCsv::numberText(value);
  };
  // The first call fills %1 to %7 with its seven strings in one pass; the count is a number and
  // takes the remaining %8 in a second call.
  return QStringLiteral("%1  ·  %2 %3  ·  %4 %5  ·  %6 %7  ·  n=%8")
      .arg(type, tr("min"), shown(it->min), tr("max"), shown(it->max), tr("avg"), realText(it->mean))
      .arg(it->count);
}

void LoggingScreen::refreshInterval() {
  const int current = context()->backgroundLogger->interval();
  QList<int> choices(std::begin(kIntervalChoices), std::end(kIntervalChoices));
  // A stored interval that is none of the choices is shown as one more, in its place.
  if (!choices.contains(current)) {
    // With 15 stored the list becomes 1, 2, 5, 10, 15, 30, 60. Once the logger holds a listed
    // value again, the next refresh drops the extra one.
    choices.append(current);
    std::sort(choices.begin(), choices.end());
  }
  // Holds back the signals that clear(), addItem() and setCurrentIndex() would send, until the
  // method returns.
  const QSignalBlocker blocker(m_interval);
  // The counts are compared first, so the loop only looks up items that exist in both lists.
  bool same = m_interval->count() == choices.size();
  for (int i = 0; same && i < choices.size(); ++i) same = m_interval->itemData(i).toInt() == choices[i];
  if (!same) {  // rebuilt only then, so an open list stays open while samples come in
    m_interval->clear();
    for (int seconds : choices) m_interval->addItem(QStringLiteral("%1s").arg(seconds), seconds);
  }
  // The value is always found, as it was added above if it was absent.
  m_interval->setCurrentIndex(int(choices.indexOf(current)));
}

// Start needs both a link and at least one tag. Stop depends on neither, so a running recording
// can be ended while the link is down. Export and clear need only samples and stay usable during
// recording.
void LoggingScreen::refreshControls() {
  const BackgroundLogger* logger = context()->backgroundLogger;
  const bool running = logger->running();
  const bool connected = context()->eip->connected();
  const bool hasSamples = !logger->samples().isEmpty();
  m_dot->setColour(running ? theme::kGreenAccent : theme::kStoppedDot);
  m_status->setText(running ? tr("Recording") : tr("Stopped"));
  m_sampleCount->setText(QStringLiteral("%1 ").arg(logger->samples().size()) + tr("samples"));
  m_start->setVisible(!running);
  m_start->setEnabled(connected && !logger->tags().isEmpty());
  m_stop->setVisible(running);
  m_connectFirst->setVisible(!connected);
  m_export->setEnabled(hasSamples);
  m_clear->setEnabled(hasSamples);
}

void LoggingScreen::refresh() {
  refreshControls();
  refreshInterval();
  const QList<LoggedTag>& tags = context()->backgroundLogger->tags();
  const QMap<QString, TagStats> stats = context()->backgroundLogger->stats();
  // Must come before the loop, which indexes m_cards by tag position and needs a card for each
  // tag.
  resizeCards(int(tags.size()));
  for (int i = 0; i < tags.size(); ++i) {
    m_cards[i].name->setFullText(tags[i].name);
    m_cards[i].info->setText(infoText(tags[i], stats));
    const auto failure = context()->backgroundLogger->failureFor(tags[i].name);
    // Cards are reused, so the tip is set to an empty string when there is no failure; otherwise
    // the tip of an earlier failure, or of another tag, would remain.
    m_cards[i].info->setToolTip(failure ? read_failure::tip(tags[i].name, *failure) : QString());
    read_failure::colourLabel(m_cards[i].info, failure.has_value());
  }
  m_empty->setVisible(tags.isEmpty());
}

// Sets the fixed texts, then calls refresh() because the status, the sample count and the info
// lines also contain translated words.
void LoggingScreen::retranslate() {
  setTitle(tr("Data logging"));
  m_intervalLabel->setText(tr("Interval:"));
  m_start->setText(tr("Start"));
  m_stop->setText(tr("Stop"));
  m_connectFirst->setText(tr("Connect first."));
  m_export->setText(tr("Export CSV"));
  m_clear->setText(tr("Clear"));
  m_tagField->setPlaceholderText(tr("Tag Name"));
  m_empty->setText(tr("No entries yet."));
  refresh();
}

}  // namespace velmora
