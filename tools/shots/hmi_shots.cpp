/*
 * Seeds the project with four HMI screens and opens the list, the editor or the element dialog for
 * a screenshot. positionOf does the seeding on first use and turns a screen id into the index that
 * HmiEditorScreen takes, so the shots on stored screens go through it first. Values come from one
 * of two sources: allKindValues, injected by hand and keyed by the same tags and types that
 * allKinds gives its widgets, or the screen's own polling of the controller. The two dialog shots
 * build their widget on the spot and need no seeded screen.
 */
#include "hmi_shots.h"

#include "core/hmi/hmi_element_form.h"
#include "core/hmi/hmi_symbols.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/hmi/hmi_editor_screen.h"
#include "ui/screens/hmi/hmi_element_dialog.h"
#include "ui/screens/hmi/hmi_screen_list.h"

#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace velmora {

namespace {

const QString kAllKindsId = QStringLiteral("hmi_shots_all");
const QString kPlantId = QStringLiteral("hmi_shots_plant");
const QString kBoilerId = QStringLiteral("hmi_shots_boiler");

HmiWidget element(HmiWidgetKind kind, const QString& label, const QString& tag, DataType type,
                  const QString& unit = {}) {
  HmiWidget widget;
  widget.id = QStringLiteral("w_") + tag;
  widget.kind = kind;
  widget.label = label;
  widget.tag = tag;
  widget.dataType = type;
  widget.unit = unit;
  return widget;
}

// Both allKinds and allKindValues take their type from here, because the type is part of the
// value's key next to the tag. Traffic lights get an integer type so that one tag can carry the
// value 3 that allKindValues gives the lit one.
DataType defaultType(HmiWidgetKind kind) {
  return kind == HmiWidgetKind::trafficLight ? DataType::doubleInt : HmiSymbols::defaultDataType(kind);
}

// Every kind twice: once on ("…_on", high values) and once off ("…_off", low values).
HmiScreen allKinds() {
  HmiScreen screen{kAllKindsId, QStringLiteral("Alle Symbole"), {}};
  // The index is cast straight to the kind, so the names must stand in enumerator order, starting
  // at 0 without gaps. A kind added to both then turns up in this shot by itself.
  for (size_t i = 0; i < EnumNames<HmiWidgetKind>::names.size(); ++i) {
    const auto kind = HmiWidgetKind(i);
    // fromLatin1() gets a bare pointer here and reads up to the terminating NUL, so the names must
    // be NUL-terminated.
    const QString name = QString::fromLatin1(EnumNames<HmiWidgetKind>::names[i].data());
    for (const bool on : {true, false}) {
      // A text label is never read: the lit one shares the display's tag, the other shows "--".
      const QString tag = kind == HmiWidgetKind::textLabel && on ? QStringLiteral("digitalDisplay_on")
                                                                 : name + (on ? "_on" : "_off");
      // A kind named "motor" would give the tags "motor_on" and "motor_off"; allKindValues builds
      // its keys with the same suffixes. Gauges and tanks get "%", other kinds no unit.
      HmiWidget widget =
          element(kind, hmiWidgetKindLabel(kind) + (on ? " EIN" : " AUS"), tag, defaultType(kind),
                  kind == HmiWidgetKind::gauge || kind == HmiWidgetKind::tank ? "%" : "");
      widget.id += on ? "_1" : "_0";
      // The lit half may be written by technicians and the other half may not, so one screen
      // carries both settings.
      widget.technicianWritable = on;
      screen.widgets.append(widget);
    }
  }
  return screen;
}

// Gives two values per kind, under the tags that allKinds uses. Changing a suffix or a type in one
// of the two functions needs the same change in the other, or the widgets find no value.
QMap<PlcTagRef, PlcValue> allKindValues() {
  QMap<PlcTagRef, PlcValue> values;
  for (size_t i = 0; i < EnumNames<HmiWidgetKind>::names.size(); ++i) {
    const auto kind = HmiWidgetKind(i);
    if (kind == HmiWidgetKind::textLabel) continue;  // never read
    const QString name = QString::fromLatin1(EnumNames<HmiWidgetKind>::names[i].data());
    // Whatever is not real counts as integral, booleans included, and is stored as a qint64.
    const bool integral = defaultType(kind) != DataType::real;
    // The lit values are 3 for a traffic light, 1234 for a digital display of an integral type, 1
    // for other integral kinds and 72.5 for real ones. The variable is a double so that one
    // expression covers them, and it is cast back below.
    const double on = kind == HmiWidgetKind::trafficLight ? 3
                      : integral                          ? (kind == HmiWidgetKind::digitalDisplay ? 1234 : 1)
                                                          : 72.5;
    values.insert({name + "_on", defaultType(kind)}, integral ? PlcValue(qint64(on)) : PlcValue(on));
    values.insert({name + "_off", defaultType(kind)}, integral ? PlcValue(qint64(0)) : PlcValue(8.0));
  }
  return values;
}

// A ventilation screen whose elements are of different kinds. Its traffic light reads three
// boolean tags, unlike the one in allKinds, which reads a single integer.
HmiScreen plant() {
  HmiWidget light =
      element(HmiWidgetKind::trafficLight, QStringLiteral("Störung"), "Alarm_R", DataType::boolean);
  light.tag2 = QStringLiteral("Alarm_Y");
  light.tag3 = QStringLiteral("Alarm_G");
  HmiWidget setpoint =
      element(HmiWidgetKind::slider, QStringLiteral("Sollwert Zuluft"), "SP_Zuluft", DataType::real, "°C");
  // element() takes no range, so the slider's limits of 15 and 30 are set afterwards.
  setpoint.min = 15;
  setpoint.max = 30;
  return {
      kPlantId,
      QStringLiteral("Lüftung Halle 1"),
      {element(HmiWidgetKind::motor, QStringLiteral("Zuluftventilator"), "ZUL_Run", DataType::boolean),
       element(HmiWidgetKind::pump, QStringLiteral("Heizungspumpe"), "HZ_Pumpe", DataType::boolean),
       element(HmiWidgetKind::valve, QStringLiteral("Klappe Außenluft"), "AUL_Klappe", DataType::boolean),
       element(HmiWidgetKind::gauge, QStringLiteral("Zulufttemperatur"), "T_Zuluft", DataType::real, "°C"),
       setpoint,
       element(HmiWidgetKind::tank, QStringLiteral("Pufferspeicher"), "Puffer_Level", DataType::real, "%"),
       light, element(HmiWidgetKind::textLabel, QString(), "Info", DataType::boolean)}};
}

// Tags of the demo plant, a misspelt one and a sensor whose reads fail.
HmiScreen boilerHouse() {
  return {
      kBoilerId,
      QStringLiteral("Kesselhaus"),
      {element(HmiWidgetKind::gauge, QStringLiteral("Außentemperatur"), "Outdoor_Temp", DataType::real, "°C"),
       element(HmiWidgetKind::tank, QStringLiteral("Speicher"), "Tank_Level", DataType::real, "%"),
       element(HmiWidgetKind::lamp, QStringLiteral("Anlage läuft"), "Plant_Running", DataType::boolean),
       element(HmiWidgetKind::motor, QStringLiteral("Pumpe 1"), "Pump1.Run", DataType::boolean),
       element(HmiWidgetKind::digitalDisplay, QStringLiteral("Kesseldruck"), "Boiler_Pressure",
               DataType::real, "bar"),
       element(HmiWidgetKind::gauge, QStringLiteral("Außenfühler 2"), "Sensor_Offline", DataType::real,
               "°C")}};
}

// Returns the index of the screen with this id and adds the four shot screens first if they are
// missing. In a project without screens they land at plant 0, all kinds 1, the empty cooling
// screen 2 and boiler house 3. An unknown id gives 0.
int positionOf(AppContext* ctx, const QString& id) {
  QList<HmiScreen> screens = ctx->settings->hmiScreens();
  // One id stands for all four screens: they are added together, so finding this one means the
  // seeding has been done.
  if (!std::any_of(screens.cbegin(), screens.cend(),
                   [](const HmiScreen& s) { return s.id == kAllKindsId; })) {
    ctx->settings->hmiScreens().add(plant());
    ctx->settings->hmiScreens().add(allKinds());
    ctx->settings->hmiScreens().add({QStringLiteral("hmi_shots_cold"), QStringLiteral("Kälteerzeugung"), {}});
    ctx->settings->hmiScreens().add(boilerHouse());
    // The local list is a copy taken before the screens were added. Without reading it again the
    // search below would miss them.
    screens = ctx->settings->hmiScreens();
  }
  for (int i = 0; i < screens.size(); ++i)
    if (screens[i].id == id) return i;
  return 0;
}

}  // namespace

ScaffoldShell* hmiListShot(AppContext* ctx) {
  // Called only for the seeding; the index is not needed by the list.
  positionOf(ctx, kAllKindsId);
  return new HmiScreenList(ctx);
}

ScaffoldShell* hmiRunShot(AppContext* ctx) {
  auto* screen = new HmiEditorScreen(ctx, positionOf(ctx, kAllKindsId));
  screen->setTileSize(HmiEditorScreen::kSmallTiles);
  // The demo controller has none of these tags: the shot shows the values given here.
  screen->poller()->setPeriod(0);
  // Only the first member of the readings is filled, with the value map; the other two stay empty.
  screen->showReadings({allKindValues(), {}, {}});
  return screen;
}

ScaffoldShell* hmiCannotReadShot(AppContext* ctx) {
  // Polled by the screen's own timer while the shot waits for the controller.
  return new HmiEditorScreen(ctx, positionOf(ctx, kBoilerId));
}

ScaffoldShell* hmiEditShot(AppContext* ctx) {
  auto* screen = new HmiEditorScreen(ctx, positionOf(ctx, kPlantId));
  screen->setEditMode(true);
  return screen;
}

// The tank differs from the one on the plant screen by its colour and is not stored anywhere.
QWidget* hmiElementDialogShot(AppContext* ctx, QWidget* parent) {
  HmiWidget tank =
      element(HmiWidgetKind::tank, QStringLiteral("Pufferspeicher"), "Puffer_Level", DataType::real, "%");
  tank.color = QStringLiteral("cyan");
  return new HmiElementDialog(hmi::ElementForm::from(tank), false, ctx->tags, parent);
}

QWidget* hmiElementInvalidDialogShot(AppContext* ctx, QWidget* parent) {
  HmiWidget tank =
      element(HmiWidgetKind::tank, QStringLiteral("Pufferspeicher"), QString(), DataType::real, "%");
  auto* dialog = new HmiElementDialog(hmi::ElementForm::from(tank), true, ctx->tags, parent);
  // Set on the field itself, since a widget's range is set with numbers and cannot carry a text
  // such as "abc".
  dialog->minField()->setText(QStringLiteral("abc"));
  dialog->maxField()->setText(QStringLiteral("-5"));
  return dialog;
}

}  // namespace velmora
