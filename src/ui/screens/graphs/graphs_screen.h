#pragma once

#include "core/model/data_type.h"
#include "core/plc/plc_value.h"
#include "ui/frame/scaffold_shell.h"
#include "ui/screens/graphs/graph_geometry.h"

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace velmora {

class AddVariableSheet;
class CursorControls;
class DataLogger;
class GraphChart;
class GraphLegend;
class StatusDot;

// Live charts of watched tags. While open it reads every watch once a second into the
// data logger (which outlives the screen) and shows them with a legend, a time zoom, two value
// and two time cursors, and exports or imports the whole recording as JSON. Zoom and cursors
// belong to the screen and go with it.
class GraphsScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  static constexpr int kSampleMs = 1000;

  explicit GraphsScreen(AppContext* ctx, QWidget* parent = nullptr);

  GraphChart* chart() const { return m_chart; }
  GraphLegend* legend() const { return m_legend; }
  CursorControls* cursorControls() const { return m_controls; }
  QToolButton* recordButton() const { return m_record; }
  QLabel* statusLabel() const { return m_status; }
  QLabel* disconnectedLabel() const { return m_disconnected; }
  QPushButton* addVariableButton() const { return m_addVariable; }

  int zoomSeconds() const { return m_zoomSeconds; }
  GraphCursors cursors() const { return m_cursors; }
  void setZoomSeconds(int seconds);
  void setCursors(const GraphCursors& cursors);

  // One tick of the sampling timer: while recording and connected, reads each watch once and
  // records what is read, or why nothing was. Ticks do not wait for each other.
  void sample();
  void toggleRecording();
  // Watches the tag (nothing for an empty or watched one) and switches recording on.
  void addVariable(const QString& tag, DataType type);
  AddVariableSheet* openAddVariable();

  // Asks where to save and writes the recording there, or into the documents folder when the
  // dialog gives no file.
  void exportGraph();
  // Writes the recording as compact JSON to chosenPath, or under fileName into the documents
  // folder when chosenPath is empty; done in the background, then reported.
  void writeExport(const QString& chosenPath, const QString& fileName);
  // Asks for a JSON file and imports it.
  void importGraph();
  // Reads and checks the file in the background; only a complete recording replaces the current
  // one. Any error is shown and changes nothing.
  void importFrom(const QString& path);

 protected:
  void retranslate() override;

 private:
  void scheduleRefresh();
  void refresh();
  void recordRead(const QString& tag, const PlcReading& reading);

  DataLogger* m_logger;
  QToolButton* m_record;
  QToolButton* m_export;
  QToolButton* m_import;
  QToolButton* m_clear;
  StatusDot* m_dot;
  QLabel* m_status;
  QLabel* m_disconnected;
  QPushButton* m_addVariable;
  GraphLegend* m_legend;
  GraphChart* m_chart;
  CursorControls* m_controls;
  QTimer* m_sampler;
  int m_zoomSeconds = 0;
  GraphCursors m_cursors;
  bool m_refreshPending = false;
  std::optional<bool> m_shownRecording;  // the recording state the switch and status show
};

}  // namespace velmora
