/*
 * Samples watched tags into the shared data logger and redraws the page from it. A timer starts
 * the reads, their replies arrive later and go into the logger, and the logger's change signal
 * leads to a refresh that hands the current state to legend, chart and cursor controls. Zoom and
 * cursors are the only view state kept here; the control strip reports them by signal and gets
 * them back with the next refresh. Several changes in one pass of the event loop are merged into
 * one redraw. Export and import run as futures bound to the screen, which report through the
 * navigator.
 */
#include "ui/screens/graphs/graphs_screen.h"

#include "core/exchange/file_io.h"
#include "core/exchange/file_stamp.h"
#include "core/graphs/data_logger.h"
#include "core/graphs/graph_file.h"
#include "core/plc/eip_service.h"
#include "ui/frame/navigator.h"
#include "ui/screens/graphs/add_variable_sheet.h"
#include "ui/screens/graphs/cursor_controls.h"
#include "ui/screens/graphs/graph_chart.h"
#include "ui/screens/graphs/graph_legend.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/spacing.h"
#include "ui/widgets/status_dot.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The switch shows the action a tap would take, the dot the present state: green is the start icon
// while logging is off, and the dot while it is on.
const QColor kRecordingColour = theme::kGreenAccent;
const QColor kStopColour = theme::kRedAccent;

}  // namespace

// Members are set up in the order the header declares them, which is also the order in which the
// action buttons are added. The widgets created here without a parent get one when they join the
// layouts below.
GraphsScreen::GraphsScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_logger(ctx->dataLogger),
      m_record(addActionButton(QStringLiteral("play_arrow"))),
      m_export(addActionButton(QStringLiteral("save"))),
      m_import(addActionButton(QStringLiteral("folder_open"))),
      m_clear(addActionButton(QStringLiteral("delete_sweep"))),
      m_dot(new StatusDot(10)),
      m_status(new QLabel),
      m_disconnected(new QLabel),
      m_addVariable(new QPushButton(QStringLiteral("Variable"))),
      m_legend(new GraphLegend(ctx->dataLogger)),
      m_chart(new GraphChart),
      m_controls(new CursorControls),
      m_sampler(new QTimer(this)) {
  m_record->setObjectName(QStringLiteral("recordButton"));
  connect(m_record, &QToolButton::clicked, this, &GraphsScreen::toggleRecording);
  connect(m_export, &QToolButton::clicked, this, &GraphsScreen::exportGraph);
  connect(m_import, &QToolButton::clicked, this, &GraphsScreen::importGraph);
  connect(m_clear, &QToolButton::clicked, m_logger, &DataLogger::clear);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(16, 10, 16, 10);
  column->setSpacing(spacing::kGap);
  auto* statusRow = new QHBoxLayout;
  statusRow->setSpacing(spacing::kGap);
  statusRow->addWidget(m_dot);
  m_status->setObjectName(QStringLiteral("loggingStatus"));
  statusRow->addWidget(m_status);
  m_disconnected->setObjectName(QStringLiteral("notConnected"));
  theme::setTone(m_disconnected, QStringLiteral("warning"));
  theme::setTextSize(m_disconnected, 12);
  statusRow->addWidget(m_disconnected);
  statusRow->addStretch();
  m_addVariable->setObjectName(QStringLiteral("addVariable"));
  m_addVariable->setIcon(Icons::icon(QStringLiteral("add"), theme::kPrimary));
  connect(m_addVariable, &QPushButton::clicked, this, &GraphsScreen::openAddVariable);
  statusRow->addWidget(m_addVariable);
  column->addLayout(statusRow);
  column->addWidget(m_legend);
  // The stretch of 1 gives the spare height to the chart; legend and controls keep what they need.
  column->addWidget(m_chart, 1);
  column->addWidget(m_controls);
  bodyLayout()->addLayout(column, 1);

  connect(m_controls, &CursorControls::zoomChosen, this, &GraphsScreen::setZoomSeconds);
  connect(m_controls, &CursorControls::cursorsChanged, this, &GraphsScreen::setCursors);
  connect(m_logger, &DataLogger::changed, this, &GraphsScreen::scheduleRefresh);
  connect(ctx->eip, &EipService::linkChanged, this, &GraphsScreen::scheduleRefresh);
  // The timer runs from here on, whether or not recording is on, and sample() decides on each
  // tick. Starting to record therefore leaves the timer alone, and the first sample may come up to
  // 1000 ms after the tap.
  m_sampler->setInterval(kSampleMs);
  connect(m_sampler, &QTimer::timeout, this, &GraphsScreen::sample);
  m_sampler->start();
  // Has to stay last: it sets the texts and does the first refresh, which touches the widgets and
  // reads the logger.
  retranslate();
}

void GraphsScreen::retranslate() {
  setTitle(tr("Graphs"));
  m_export->setToolTip(tr("Export graph"));
  m_import->setToolTip(tr("Import graph"));
  m_clear->setToolTip(tr("Clear log"));
  m_disconnected->setText(tr("not connected"));
  // An empty optional differs from both true and false, so the refresh below sets the tool tip and
  // status text again in the new language although recording has not flipped.
  m_shownRecording.reset();
  refresh();
}

void GraphsScreen::scheduleRefresh() {
  // A tick records one sample per watch; the screen follows once for all of them.
  if (m_refreshPending) return;
  m_refreshPending = true;
  // A delay of 0 runs this on the next pass of the event loop, after the changes made in the
  // current one. With the screen as context, the call is dropped if the screen is gone by then.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the refresh, so that a change raised while refreshing schedules another pass
    // and is not lost.
    m_refreshPending = false;
    refresh();
  });
}

void GraphsScreen::refresh() {
  const bool recording = m_logger->recording();
  // Icons and style sheets are costly to set: only when the switch flips.
  if (m_shownRecording != recording) {
    m_shownRecording = recording;
    m_record->setIcon(recording ? Icons::icon(QStringLiteral("stop"), kStopColour)
                                : Icons::icon(QStringLiteral("play_arrow"), kRecordingColour));
    m_record->setToolTip(recording ? tr("Stop logging") : tr("Start logging"));
    m_dot->setColour(recording ? kRecordingColour : theme::kInactive);
    m_status->setText(tr("Logging") + QStringLiteral(": ") +
                      (recording ? QStringLiteral("ON") : QStringLiteral("OFF")));
  }
  // Outside the check above, because the link can come and go while recording stays the same.
  m_disconnected->setVisible(!context()->eip->connected());

  // Worked out once per refresh and given to both chart and controls, so that the two agree on the
  // range they show.
  const GraphExtent extent = GraphExtent::of(*m_logger);
  m_legend->refresh(recording && context()->eip->connected());
  m_chart->refresh(*m_logger, extent, m_zoomSeconds, m_cursors);
  m_controls->setVisible(!m_logger->watches().isEmpty());
  m_controls->refresh(extent, m_logger->earliest(), m_zoomSeconds, m_cursors);
}

void GraphsScreen::setZoomSeconds(int seconds) {
  m_zoomSeconds = seconds;
  scheduleRefresh();
}

void GraphsScreen::setCursors(const GraphCursors& cursors) {
  m_cursors = cursors;
  scheduleRefresh();
}

void GraphsScreen::sample() {
  // A tick without recording or link leaves nothing in the logger, not even a failure.
  if (!m_logger->recording() || !context()->eip->connected()) return;
  EipService* eip = context()->eip;
  for (const WatchSeries& watch : m_logger->watches()) {
    // A REAL is read as a real, everything else as an integer by its size.
    const PlcTagRef tag{watch.tag, watch.type == DataType::real ? watch.type : TagType()};
    // The name is captured by value because the reply comes after the loop variable is gone. The
    // screen as context means that a reply arriving after it closed is not recorded.
    eip->readWithReason(tag).then(
        this, [this, name = tag.name](const PlcReading& reading) { recordRead(name, reading); });
  }
}

void GraphsScreen::recordRead(const QString& tag, const PlcReading& reading) {
  // A watch removed while its read was under way gets no series back.
  if (!m_logger->isWatched(tag)) return;
  // A failed read is recorded too, with its reason, so the logger can tell it from a tick that was
  // skipped.
  if (reading.value)
    m_logger->record(tag, plcValueToDouble(*reading.value));
  else
    m_logger->recordFailure(tag, reading.failure);
}

void GraphsScreen::toggleRecording() {
  if (m_logger->recording())
    m_logger->stop();
  else
    m_logger->start();
}

void GraphsScreen::addVariable(const QString& tag, DataType type) {
  // Recording stays as the user set it: ▶ is the one switch.
  m_logger->addWatch(tag, type);
}

AddVariableSheet* GraphsScreen::openAddVariable() {
  // The sheet deletes itself on closing and open() does not block, so the returned pointer is good
  // only until the user closes it.
  auto* sheet = new AddVariableSheet(context()->settings, context()->tags, this);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  connect(sheet, &AddVariableSheet::chosen, this, &GraphsScreen::addVariable);
  sheet->open();
  return sheet;
}

void GraphsScreen::exportGraph() {
  // Checked before the dialog opens, so nobody picks a file for an empty export.
  if (m_logger->watches().isEmpty()) {
    context()->navigator->showMessage(tr("No variables to export."));
    return;
  }
  // Built once, so that the name offered in the dialog and the one used without a chosen path
  // carry the same stamp.
  const QString fileName = QStringLiteral("Graph_%1.json").arg(dateTimeStamp());
  const QString chosen =
      QFileDialog::getSaveFileName(this, tr("Export graph"), QDir(FileIo::dialogFolder()).filePath(fileName),
                                   QStringLiteral("JSON (*.json)"));
  writeExport(chosen, fileName);
}

void GraphsScreen::writeExport(const QString& chosenPath, const QString& fileName) {
  // Content and time are taken when the export starts, not when the file is finished.
  writeGraphFile(m_logger->content(), MicroDateTime::currentDateTime(), chosenPath, fileName)
      .then(this, [this](const FileResult& result) {
        if (result.ok())
          context()->navigator->showMessage(tr("Saved") + QStringLiteral(": ") + result.path, kMessageMs,
                                            MessageTone::success);
        else
          context()->navigator->showMessage(result.error, kMessageMs, MessageTone::error);
      });
}

void GraphsScreen::importGraph() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Import graph"), FileIo::dialogFolder(),
                                                    QStringLiteral("JSON (*.json)"));
  // A cancelled dialog gives an empty path, and the current recording stays.
  if (!path.isEmpty()) importFrom(path);
}

void GraphsScreen::importFrom(const QString& path) {
  // The result is taken by value so that its recording can be moved into the logger below instead
  // of copied.
  readGraphFile(path).then(this, [this](GraphImport result) {
    if (!result.recording) {
      context()->navigator->showMessage(tr("Import failed: %1").arg(result.error), kMessageLongMs,
                                        MessageTone::error);
      return;
    }
    m_logger->replace(std::move(*result.recording));
    // Back to the initial zoom: a span picked for the old recording need not suit the imported
    // one.
    m_zoomSeconds = 0;
    refresh();
    context()->navigator->showMessage(tr("Graph imported."), kMessageMs, MessageTone::success);
  });
}

}  // namespace velmora
