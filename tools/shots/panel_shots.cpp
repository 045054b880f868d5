/*
 * Fills the project's analog values, mode selectors, saved variables and HVAC symbols with entries
 * on the demo plant and builds the matching screens and dialogs for screenshots. These shots call
 * fillPanels before anything else, because the dialogs take their entry by position from the
 * stored lists. The simulation shot stands apart: it uses no stored entries and drives its screen
 * through the fields and tiles instead.
 */
#include "panel_shots.h"

#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/screens/analog/analog_card.h"
#include "ui/screens/analog/analog_dialog.h"
#include "ui/screens/analog/analog_screen.h"
#include "ui/screens/hvac/hvac_dialog.h"
#include "ui/screens/hvac/hvac_screen.h"
#include "ui/screens/modes/mode_dialog.h"
#include "ui/screens/modes/mode_screen.h"
#include "ui/screens/saved_vars/saved_var_dialog.h"
#include "ui/screens/saved_vars/saved_var_row.h"
#include "ui/screens/saved_vars/saved_vars_screen.h"
#include "ui/screens/simulation/dummy_tile.h"
#include "ui/screens/simulation/simulation_screen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

namespace {

// Labels and units are decoded as UTF-8 because they hold characters such as "ü", "₂" and "°"; ids
// and tags are plain ASCII, for which Latin-1 is enough.
AnalogTag analog(const char* id, const char* label, const char* tag, DataType type, const char* unit,
                 bool technician = false) {
  return {QString::fromLatin1(id),  QString::fromUtf8(label),
          QString::fromLatin1(tag), type,
          QString::fromUtf8(unit),  technician};
}

// The defaults of 1 and 0 suit boolean tags. Symbols on other types pass the values that count as
// on and off themselves.
HvacSymbol hvac(const char* id, const char* label, HvacIcon icon, const char* tag, DataType type,
                double on = 1, double off = 0) {
  HvacSymbol symbol;
  symbol.id = QString::fromLatin1(id);
  symbol.label = QString::fromUtf8(label);
  symbol.icon = icon;
  symbol.tag = QString::fromLatin1(tag);
  symbol.dataType = type;
  symbol.onValue = on;
  symbol.offValue = off;
  return symbol;
}

// The panels' entries on the demo plant, added once.
void fillPanels(AppContext* ctx) {
  // Each list is checked on its own, so one that is already filled stays as it is while an empty
  // one still gets its entries.
  SettingsService* settings = ctx->settings;
  if (settings->analogTags().isEmpty())
    settings->analogTags().add({
        // The order matters: analogShot and analogDialogShot both use position 1, the flow
        // temperature, which is also the only entry that technicians may write.
        analog("an_shot_1", "Außentemperatur", "Outdoor_Temp", DataType::real, "°C"),
        analog("an_shot_2", "Vorlauftemperatur", "Program:Heating.Flow_Temp", DataType::real, "°C", true),
        analog("an_shot_3", "Durchfluss", "Flow_Rate", DataType::real, "m³/h"),
        analog("an_shot_4", "CO₂ Lüftung", "Program:Ventilation.CO2_ppm", DataType::doubleInt, "ppm"),
        analog("an_shot_5", "Raumfühler Süd", "Sensor_Offline", DataType::real, "°C"),
    });
  // The project's own selectors replace the one a new project starts with.
  if (settings->modeTags().find(QStringLiteral("mt_shot_1")) == std::nullopt) {
    // No modes are given for this selector, so it keeps those a ModeTag starts with; the fan below
    // brings its own four.
    ModeTag heating;
    heating.id = QStringLiteral("mt_shot_1");
    heating.label = QStringLiteral("Heizkreis");
    heating.tag = QStringLiteral("Mode_Heating");
    heating.dataType = DataType::shortInt;
    ModeTag fan;
    fan.id = QStringLiteral("mt_shot_2");
    fan.label = QStringLiteral("Lüftung Stufe");
    fan.tag = QStringLiteral("Program:Ventilation.Fan_Stage");
    fan.dataType = DataType::shortInt;
    fan.technicianWritable = true;
    fan.modes = {{QStringLiteral("Aus"), qint64{0}},
                 {QStringLiteral("Stufe 1"), qint64{1}},
                 {QStringLiteral("Stufe 2"), qint64{2}},
                 {QStringLiteral("Stufe 3"), qint64{3}}};
    // The check for "mt_shot_1" makes this happen once. An emptiness check would not do, since a
    // new project already holds a selector.
    settings->modeTags().replaceAll({heating, fan});
  }
  if (settings->savedVars().isEmpty())
    settings->savedVars().add({
        {QStringLiteral("Raumsollwert"), QStringLiteral("Setpoint_Room"), DataType::real, true},
        {QStringLiteral("Vorlaufsollwert"), QStringLiteral("Setpoint_Flow"), DataType::integer, false},
        {QStringLiteral("Heizkurve Sollwert"), QStringLiteral("Program:Heating.Setpoint"), DataType::real,
         false},
        {QStringLiteral("Anlage Start"), QStringLiteral("Plant_Start"), DataType::boolean, true},
        {QStringLiteral("Zyklen"), QStringLiteral("Cycle_Count"), DataType::doubleInt, false},
    });
  if (settings->hvac().isEmpty())
    settings->hvac().add({
        // The mixing valve counts as on at 100 and off at 0, and the ventilation stage as on at 2.
        // The last symbol has no tag at all.
        hvac("h_shot_1", "Zuluftventilator", HvacIcon::fan, "AHU1.SupplyFan.Run", DataType::boolean),
        hvac("h_shot_2", "Heizkreispumpe", HvacIcon::pump, "Pump1.Run", DataType::boolean),
        hvac("h_shot_3", "Mischventil Y1", HvacIcon::valve, "Valve_Mix.Position", DataType::real, 100, 0),
        hvac("h_shot_4", "Brenner", HvacIcon::heater, "Burner.Run", DataType::boolean),
        hvac("h_shot_5", "Lüftungsstufe", HvacIcon::damper, "Program:Ventilation.Fan_Stage",
             DataType::integer, 2, 0),
        hvac("h_shot_6", "Außenfühler", HvacIcon::sensor, "", DataType::boolean),
    });
}

}  // namespace

ScaffoldShell* analogShot(AppContext* ctx) {
  fillPanels(ctx);
  auto* screen = new AnalogScreen(ctx);
  // Puts text with a decimal comma into the second card's field. Nothing here sends it to the
  // controller, so the shot shows a value being entered.
  screen->cards().at(1)->valueField()->setText(QStringLiteral("55,5"));
  return screen;
}

ScaffoldShell* modesShot(AppContext* ctx) {
  fillPanels(ctx);
  return new ModeScreen(ctx);
}

ScaffoldShell* savedVarsShot(AppContext* ctx) {
  fillPanels(ctx);
  auto* screen = new SavedVarsScreen(ctx);
  // Each row is read by an explicit call, as if the user had asked for it.
  for (SavedVarRow* row : screen->rows()) screen->read(row);
  return screen;
}

ScaffoldShell* hvacShot(AppContext* ctx) {
  fillPanels(ctx);
  return new HvacScreen(ctx);
}

// Needs no fillPanels, since tag and type are entered by hand. The order counts: both fields must
// be set before read() uses them.
ScaffoldShell* simulationShot(AppContext* ctx) {
  auto* screen = new SimulationScreen(ctx);
  screen->tagField()->setText(QStringLiteral("Outdoor_Temp"));
  screen->typeChoice()->setCurrentIndex(1);  // REAL
  screen->read();
  screen->dummies().at(0)->click();
  // Clicks the first and the fourth tile, so the screen must offer at least four; at() does not
  // accept a position past the end.
  screen->dummies().at(3)->click();
  return screen;
}

QWidget* analogDialogShot(AppContext* ctx, QWidget* parent) {
  fillPanels(ctx);
  // Position 1 is the flow temperature with its technician flag set.
  return new AnalogDialog(ctx->settings->analogTags().at(1), ctx, parent);
}

QWidget* modeDialogShot(AppContext* ctx, QWidget* parent) {
  fillPanels(ctx);
  // Position 1 is the fan selector, whose four modes run from "Aus" to "Stufe 3".
  return new ModeDialog(ctx->settings->modeTags().at(1), ctx, parent);
}

QWidget* savedVarDialogShot(AppContext* ctx, QWidget* parent) {
  fillPanels(ctx);
  // Position 0 is the room setpoint, a real value.
  return new SavedVarDialog(ctx->settings->savedVars().at(0), ctx, parent);
}

QWidget* hvacDialogShot(AppContext* ctx, QWidget* parent) {
  fillPanels(ctx);
  // Position 2 is the mixing valve, chosen from the symbols as the one with a real type and on and
  // off values of 100 and 0.
  return new HvacDialog(ctx->settings->hvac().at(2), ctx, parent);
}

}  // namespace velmora
