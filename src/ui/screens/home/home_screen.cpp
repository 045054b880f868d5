/*
 * Builds the home screen from one constant table, whose entries give each tile its name, icon,
 * caption and the function that makes its screen. The constructor makes one card per entry in
 * table order, so an index into the table is also an index into m_tiles, and names are resolved to
 * that index. A click on a card ends in openTile(), which pushes a new screen on the navigator.
 * Change signals refresh the connection row and the alert of the Faults tile, and a resize
 * recomputes the columns.
 */
#include "ui/screens/home/home_screen.h"
#include "ui/screens/plans/plan_screen.h"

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
#include "ui/screens/home/tile_card.h"
#include "ui/screens/hvac/hvac_screen.h"
#include "ui/screens/io_check/io_list_screen.h"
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
#include "ui/widgets/status_dot.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Opens a tile's screen.
using OpenScreen = ScaffoldShell* (*)(AppContext*);

// Each screen class gets a plain function of the same type, which a constexpr table can hold.
// PlanScreen needs more than the context, so its two entries use lambdas without captures instead.
template <typename Screen>
ScaffoldShell* opens(AppContext* ctx) {
  return new Screen(ctx);
}

// Every tile is shown to every signed-in user; what a role may do is decided inside the screens.
struct TileDef {
  const char* name;  // how code and tests find the tile
  const char* icon;
  const char* caption;  // English source text; nullptr entries use `fixed`
  const char* fixed;    // caption that is the same in both languages
  OpenScreen open;
};

// The tiles in their order on the home screen.
constexpr TileDef kTiles[] = {
    {"connection", "link", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Connection"), nullptr,
     opens<ConnectionScreen>},
    {"controllerInfo", "developer_board", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Controller info"),
     nullptr, opens<ControllerInfoScreen>},
    {"tagBrowser", "travel_explore", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Tag Browser"), nullptr,
     opens<TagBrowserScreen>},
    {"modes", "swap_horiz", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Hand / Auto Mode"), nullptr,
     opens<ModeScreen>},
    {"analog", "show_chart", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Analog Signals"), nullptr,
     opens<AnalogScreen>},
    {"ios", "input", nullptr, "I/Os", opens<IoListScreen>},
    {"faults", "warning", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Faults"), nullptr, opens<FaultsScreen>},
    {"graphs", "timeline", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Graphs"), nullptr, opens<GraphsScreen>},
    {"logging", "save", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Data logging"), nullptr,
     opens<LoggingScreen>},
    {"hvac", "hvac", QT_TRANSLATE_NOOP("velmora::HomeScreen", "HVAC Components"), nullptr, opens<HvacScreen>},
    {"schemas", "account_tree", QT_TRANSLATE_NOOP("velmora::HomeScreen", "HVAC Plant Schemas"), nullptr,
     opens<SchemasScreen>},
    {"hmi", "dashboard", nullptr, "HMI – Human Machine Interface", opens<HmiScreenList>},
    {"logic", "polyline", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Logic"), nullptr, opens<LogicScreen>},
    {"savedVars", "bookmark", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Saved Variables"), nullptr,
     opens<SavedVarsScreen>},
    {"simulation", "science", nullptr, "Simulation", opens<SimulationScreen>},
    {"plans", "description", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Distribution Plan"), nullptr,
     [](AppContext* ctx) -> ScaffoldShell* {
       return new PlanScreen(ctx, ctx->plans, PlanScreen::Mode::plan);
     }},
    {"schema", "schema", nullptr, "Schema",
     [](AppContext* ctx) -> ScaffoldShell* {
       return new PlanScreen(ctx, ctx->schemaDocuments, PlanScreen::Mode::schema);
     }},
    {"settings", "settings", QT_TRANSLATE_NOOP("velmora::HomeScreen", "Settings"), nullptr,
     opens<SettingsScreen>},
};

// Gives -1 for an unknown name; callers must test for it before they index kTiles or m_tiles.
int tileIndex(QStringView name) {
  for (int i = 0; i < int(std::size(kTiles)); ++i)
    if (name == QLatin1String(kTiles[i].name)) return i;
  return -1;
}

// Translates at call time, as QT_TRANSLATE_NOOP only marks the text; its context must stay the one
// HomeScreen::tr looks in. The fixed text is read as UTF-8 because the HMI caption holds a dash
// outside ASCII.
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
  m_connectionDot = new StatusDot;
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
  // The cards are not in the grid yet; layoutTiles() puts them there. Their order must stay that
  // of kTiles, since retranslate() and tile() use a table index on m_tiles.
  for (int i = 0; i < int(std::size(kTiles)); ++i) {
    auto* tile = new TileCard(QString::fromLatin1(kTiles[i].icon));
    tile->setObjectName(QString::fromLatin1(kTiles[i].name));
    connect(tile, &TileCard::clicked, this, [this, i] { openTile(QString::fromLatin1(kTiles[i].name)); });
    m_tiles.append(tile);
  }
  column->addLayout(m_grid);
  column->addStretch();
  scroll->setWidget(content);
  bodyLayout()->addWidget(scroll);
  connect(ctx->eip, &EipService::changed, this, &HomeScreen::refreshConnection);
  // Faults tile: red while any fault is active (a deleted fault may end the alert too).
  auto refreshFaults = [this] { tile(QStringLiteral("faults"))->setAlert(context()->faults->anyActive()); };
  connect(ctx->faults, &FaultMonitor::changed, this, refreshFaults);
  connect(&ctx->settings->faults(), &ProjectListBase::changed, this, refreshFaults);
  // Sets the first state. The tile is not visible yet, so setAlert() takes the level over without
  // a fade.
  refreshFaults();
  // Fills the captions, the logo and the connection row, which are empty until now. It must follow
  // the building of the layouts: it may show the life-bit widgets, and a widget shown without a
  // parent opens as a window of its own.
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

// isHidden() reports only whether the heart itself was hidden, so the colour is also right before
// the screen is shown, when isVisible() would still be false.
QColor HomeScreen::heartColour() const {
  return m_heart->isHidden() ? QColor() : m_heart->colour();
}

void HomeScreen::refreshConnection() {
  const EipService* eip = context()->eip;
  const bool connected = eip->connected();
  m_connectionDot->setColour(linkDotColour(connected));
  m_connectionLabel->setText(connected ? tr("Connected") : tr("Disconnected"));
  m_lifeBitLabel->setVisible(connected);
  m_lifeBitLabel->setText(tr("Life Bit") + QStringLiteral(": "));
  m_heart->setVisible(connected);
  m_heart->setColour(lifeBitColour(eip->lifeBit()));
}

TileCard* HomeScreen::tile(const QString& name) const {
  const int index = tileIndex(name);
  return index < 0 ? nullptr : m_tiles[index];
}

void HomeScreen::openTile(const QString& name) {
  const int index = tileIndex(name);
  if (index < 0) return;
  // The screen is built anew on each call; none is kept here for a second opening.
  const TileDef& def = kTiles[index];
  context()->navigator->push(def.open(context()));
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
  ScaffoldShell::resizeEvent(event);
  layoutTiles();
}

// On a low screen (a small laptop) the logo goes and the tiles stand in more, narrower columns, so
// that all of them, Settings last, are in view without scrolling.
void HomeScreen::layoutTiles() {
  const bool low = height() < theme::px(760);
  m_logo->setVisible(!low);
  // The 48 are the left and right margins of the content. If theme::px returns its argument, a
  // width of 1048 gives 1000 / 200 = 5 columns, or 1000 / 160 = 6 on a low screen. The inner max
  // prevents a division by zero, and the clamp holds very narrow or wide windows to 2 to 6
  // columns.
  const int columns = std::clamp((width() - 48) / std::max(1, theme::px(low ? 160 : 200)), 2, 6);
  // Most resizes leave the count as it is and need no new arrangement. m_columns starts at 0 and
  // the count is at least 2, so the constructor's call does fill the grid. The logo is switched
  // above this return because it depends on the height alone.
  if (columns == m_columns) return;
  m_columns = columns;
  // Frees the old cells first; removeWidget() neither deletes nor hides a tile.
  for (TileCard* tile : m_tiles) m_grid->removeWidget(tile);
  // Fills row by row: with 5 columns, index 7 goes to row 1, column 2, both counted from 0.
  for (int i = 0; i < m_tiles.size(); ++i) m_grid->addWidget(m_tiles[i], i / columns, i % columns);
}

}  // namespace velmora
