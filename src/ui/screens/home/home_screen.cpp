#include "ui/screens/home/home_screen.h"

#include "core/faults/fault_monitor.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/navigator.h"
#include "ui/screens/analog/analog_screen.h"
#include "ui/screens/connection/connection_screen.h"
#include "ui/screens/controller_info/controller_info_screen.h"
#include "ui/screens/faults/faults_screen.h"
#include "ui/screens/graphs/graphs_screen.h"
#include "ui/screens/hmi/hmi_screen_list.h"
#include "ui/screens/home/not_yet_screen.h"
#include "ui/screens/home/tile_card.h"
#include "ui/screens/hvac/hvac_screen.h"
#include "ui/screens/ios/ios_screen.h"
#include "ui/screens/logging/logging_screen.h"
#include "ui/screens/logic/logic_screen.h"
#include "ui/screens/modes/mode_screen.h"
#include "ui/screens/saved_vars/saved_vars_screen.h"
#include "ui/screens/schemas/schemas_screen.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/simulation/simulation_screen.h"
#include "ui/screens/tag_browser/tag_browser_screen.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/link_state.h"
#include "ui/widgets/spacing.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

struct TileDef {
  const char* icon;
  const char* caption;  // English source text; nullptr entries use `fixed`
  const char* fixed;    // caption that is the same in both languages
};

// The tiles in their order on the home screen.
constexpr TileDef kTiles[] = {
    {"link", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Connection"), nullptr},
    {"developer_board", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Controller info"), nullptr},
    {"travel_explore", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Tag Browser"), nullptr},
    {"swap_horiz", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Hand / Auto Mode"), nullptr},
    {"show_chart", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Analog Signals"), nullptr},
    {"input", nullptr, "I/Os"},
    {"warning", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Faults"), nullptr},
    {"timeline", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Graphs"), nullptr},
    {"save", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Data logging"), nullptr},
    {"hvac", QT_TRANSLATE_NOOP("velmora::HomeScreen", "HVAC Components"), nullptr},
    {"account_tree", QT_TRANSLATE_NOOP("velmora::HomeScreen", "HVAC Plant Schemas"), nullptr},
    {"dashboard", nullptr, "HMI – Human Machine Interface"},
    {"polyline", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Logic"), nullptr},
    {"bookmark", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Saved Variables"), nullptr},
    {"science", nullptr, "Simulation"},
    {"description", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Distribution Plan"), nullptr},
    {"schema", nullptr, "Schema"},
    {"settings", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Settings"), nullptr},
};

constexpr int kConnectionTile = 0;
constexpr int kControllerInfoTile = 1;
constexpr int kTagBrowserTile = 2;
constexpr int kModesTile = 3;
constexpr int kAnalogTile = 4;
constexpr int kIosTile = 5;
constexpr int kFaultsTile = 6;
constexpr int kGraphsTile = 7;
constexpr int kLoggingTile = 8;
constexpr int kHvacTile = 9;
constexpr int kSchemasTile = 10;
constexpr int kHmiTile = 11;
constexpr int kLogicTile = 12;
constexpr int kSavedVarsTile = 13;
constexpr int kSimulationTile = 14;
constexpr int kSettingsTile = 17;

QString tileCaption(const TileDef& def) {
  return def.caption ? HomeScreen::tr(def.caption) : QString::fromUtf8(def.fixed);
}

}  // namespace

HomeScreen::HomeScreen(AppContext* ctx, QWidget* parent) : ScaffoldShell(ctx, parent) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(14);

  m_logo = new QLabel;
  m_logo->setAlignment(Qt::AlignCenter);
  column->addWidget(m_logo);

  auto* connection = new QHBoxLayout;
  connection->setSpacing(spacing::kGap);
  m_connectionDot = new QWidget;
  m_connectionDot->setFixedSize(12, 12);
  connection->addWidget(m_connectionDot);
  m_connectionLabel = new QLabel;
  theme::setTextSize(m_connectionLabel, 15);
  connection->addWidget(m_connectionLabel);
  connection->addStretch();
  m_lifeBitLabel = new QLabel;
  theme::setTextSize(m_lifeBitLabel, 15);
  connection->addWidget(m_lifeBitLabel);
  m_heart = new IconLabel(QStringLiteral("favorite"), lifeBitColour(false), 22);
  m_heart->setObjectName(QStringLiteral("lifeBitHeart"));
  connection->addWidget(m_heart);
  column->addLayout(connection);

  m_grid = new QGridLayout;
  m_grid->setSpacing(6);
  for (int i = 0; i < int(std::size(kTiles)); ++i) {
    auto* tile = new TileCard(QString::fromLatin1(kTiles[i].icon));
    connect(tile, &TileCard::clicked, this, [this, i] { openTile(i); });
    m_tiles.append(tile);
  }
  column->addLayout(m_grid);
  column->addStretch();
  scroll->setWidget(content);
  bodyLayout()->addWidget(scroll);
  connect(ctx->eip, &EipService::changed, this, &HomeScreen::refreshConnection);
  // Faults tile: red while any fault is active (a deleted fault may end the alert too).
  auto refreshFaults = [this] { m_tiles[kFaultsTile]->setAlert(context()->faults->anyActive()); };
  connect(ctx->faults, &FaultMonitor::changed, this, refreshFaults);
  connect(ctx->settings, &SettingsService::changed, this, refreshFaults);
  refreshFaults();
  retranslate();
  layoutTiles();
}

QString HomeScreen::connectionText() const {
  return m_connectionLabel->text();
}

void HomeScreen::retranslate() {
  setTitle(tr("Home"));
  for (int i = 0; i < m_tiles.size(); ++i) m_tiles[i]->setCaption(tileCaption(kTiles[i]));
  refreshConnection();
  const int logoSize = theme::px(72);
  m_logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo_eip_256.png"))
                        .scaled(logoSize, logoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QColor HomeScreen::heartColour() const {
  return m_heart->isHidden() ? QColor() : m_heart->colour();
}

void HomeScreen::refreshConnection() {
  const EipService* eip = context()->eip;
  const bool connected = eip->connected();
  m_connectionDot->setStyleSheet(
      QStringLiteral("background: %1; border-radius: 6px;").arg(linkDotColour(connected).name()));
  m_connectionLabel->setText(connected ? tr("Connected") : tr("Disconnected"));
  m_lifeBitLabel->setVisible(connected);
  m_lifeBitLabel->setText(tr("Life Bit") + QStringLiteral(": "));
  m_heart->setVisible(connected);
  m_heart->setColour(lifeBitColour(eip->lifeBit()));
}

void HomeScreen::openTile(int index) {
  if (index < 0 || index >= m_tiles.size()) return;
  ScaffoldShell* screen = nullptr;
  switch (index) {
    case kConnectionTile:
      screen = new ConnectionScreen(context());
      break;
    case kControllerInfoTile:
      screen = new ControllerInfoScreen(context());
      break;
    case kTagBrowserTile:
      screen = new TagBrowserScreen(context());
      break;
    case kIosTile:
      screen = new IosScreen(context());
      break;
    case kFaultsTile:
      screen = new FaultsScreen(context());
      break;
    case kGraphsTile:
      screen = new GraphsScreen(context());
      break;
    case kLoggingTile:
      screen = new LoggingScreen(context());
      break;
    case kSettingsTile:
      screen = new SettingsScreen(context());
      break;
    case kHmiTile:
      screen = new HmiScreenList(context());
      break;
    case kSchemasTile:
      screen = new SchemasScreen(context());
      break;
    case kLogicTile:
      screen = new LogicScreen(context());
      break;
    case kModesTile:
      screen = new ModeScreen(context());
      break;
    case kAnalogTile:
      screen = new AnalogScreen(context());
      break;
    case kHvacTile:
      screen = new HvacScreen(context());
      break;
    case kSavedVarsTile:
      screen = new SavedVarsScreen(context());
      break;
    case kSimulationTile:
      screen = new SimulationScreen(context());
      break;
    default:
      screen = new NotYetScreen(context(), [index] { return tileCaption(kTiles[index]); });
  }
  context()->navigator->push(screen);
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
  ScaffoldShell::resizeEvent(event);
  layoutTiles();
}

void HomeScreen::layoutTiles() {
  const int columns = std::clamp((width() - 48) / std::max(1, theme::px(200)), 2, 6);
  if (columns == m_columns) return;
  m_columns = columns;
  for (TileCard* tile : m_tiles) m_grid->removeWidget(tile);
  for (int i = 0; i < m_tiles.size(); ++i) m_grid->addWidget(m_tiles[i], i / columns, i % columns);
}

}  // namespace velmora
