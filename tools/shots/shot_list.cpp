/*
 * Lists the screens and dialogs the screenshot tool renders, each as a name with a function that
 * makes the widget. The tool walks the lists anew for each role and language, so the makers run
 * several times in one process and the data they add must stand repetition. For a live entry it
 * connects to the simulated controller first, then makes and pushes the screen, gives it 1.5
 * seconds, calls ready if there is one, saves the picture and disconnects.
 */
#include "shot_list.h"

#include "core/audit/action_logger.h"
#include "core/auth/auth_service.h"
#include "fault_shots.h"
#include "hmi_shots.h"
#include "io_shots.h"
#include "live_value_shots.h"
#include "logic_shots.h"
#include "panel_shots.h"
#include "plan_shots.h"
#include "schema_shots.h"
#include "ui/frame/app_context.h"
#include "ui/frame/not_yet_screen.h"
#include "ui/screens/audit_log/action_log_screen.h"
#include "ui/screens/connection/connection_screen.h"
#include "ui/screens/controller_info/controller_info_screen.h"
#include "ui/screens/faults/fault_dialog.h"
#include "ui/screens/faults/faults_screen.h"
#include "ui/screens/login/forgot_password_dialog.h"
#include "ui/screens/login/initial_passwords_dialog.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/tag_browser/tag_add_as_dialog.h"
#include "ui/screens/tag_browser/tag_browser_screen.h"
#include "ui/screens/tag_browser/tag_description_dialog.h"
#include "ui/screens/users/add_user_dialog.h"
#include "ui/screens/users/change_password_dialog.h"
#include "ui/screens/users/recovery_code_dialog.h"
#include "ui/screens/users/user_management_screen.h"
// Graphs
#include "core/graphs/data_logger.h"
#include "ui/screens/graphs/graphs_screen.h"

#include <cmath>

namespace velmora {

namespace {

// Ten minutes of three watched tags from 09:00 today, one sample a second.
void fillGraphs(DataLogger* logger) {
  GraphRecording recording;
  recording.watches = {
      {QStringLiteral("Program:TZ010_LA000_Lueftung.AI_Temp"), DataType::real, DataLogger::kPalette[0]},
      {QStringLiteral("TZ010_Heizventil_Y1"), DataType::real, DataLogger::kPalette[1]},
      {QStringLiteral("TZ010_Ventilator_Stufe"), DataType::doubleInt, DataLogger::kPalette[2]}};
  // Milliseconds times 1000 gives the microseconds that MicroDateTime takes. The day is today's in
  // local time, so dates differ between runs while the clock times stay.
  const qint64 start = QDateTime(QDate::currentDate(), QTime(9, 0)).toMSecsSinceEpoch() * 1000;
  // Series are appended in the order of the watches, so series[0] to series[2] below belong to the
  // tags above in turn.
  for (const WatchSeries& watch : recording.watches) recording.series.append({watch.tag});
  // Both ends count: 601 samples per tag, the last at 09:10:00.
  for (int t = 0; t <= 600; ++t) {
    const MicroDateTime at = MicroDateTime::fromMicrosSinceEpoch(start + qint64(t) * 1'000'000);
    // A slow wave of about 302 seconds with a ripple of about 57 seconds on top; the value stays
    // within 1.8 of 21.
    recording.series[0].samples.append({at, 21 + 1.5 * std::sin(t / 48.0) + 0.3 * std::sin(t / 9.0)});
    // Swings between 25 and 43 over about 440 seconds. The phase of 1 starts it at about 41.6
    // instead of the middle.
    recording.series[1].samples.append({at, 34 + 9 * std::sin(t / 70.0 + 1)});
    // Integer division makes steps of 150 seconds: 10, 20, 30, then 10 again from t = 450. The
    // very last sample, t = 600, gives 4 % 3 = 1 and so 20.
    recording.series[2].samples.append({at, 10.0 * (1 + (t / 150) % 3)});
  }
  logger->replace(recording);
}

}  // namespace

// The name starts the picture's file name, so it has to be unique here and also differ from "home"
// and the signed-in dialogs, which get the same suffix. Fields are filled by position: name, make,
// live, ready. An entry with a ready function must therefore spell out live, as the plan shots do
// with false.
QList<ScreenShot> screenShots() {
  return {
      {QStringLiteral("not_yet"),
       [](AppContext* ctx) {
         // The title is a function, so the translation is looked up when it is called and not when
         // the screen is made. The context velmora::SettingsScreen is part of the lookup key and
         // has to match the one the text is translated under.
         return new NotYetScreen(
             ctx, [] { return QCoreApplication::translate("velmora::SettingsScreen", "About & Legal"); });
       }},
      {QStringLiteral("settings"), [](AppContext* ctx) { return new SettingsScreen(ctx); }},
      {QStringLiteral("user_management"), [](AppContext* ctx) { return new UserManagementScreen(ctx); }},
      {QStringLiteral("action_log"), [](AppContext* ctx) { return new ActionLogScreen(ctx); }},
      {QStringLiteral("connection"), [](AppContext* ctx) { return new ConnectionScreen(ctx); }},
      {QStringLiteral("tag_browser"), [](AppContext* ctx) { return new TagBrowserScreen(ctx); }},
      {QStringLiteral("controller_info"), [](AppContext* ctx) { return new ControllerInfoScreen(ctx); }},
      {QStringLiteral("connection_live"), [](AppContext* ctx) { return new ConnectionScreen(ctx); }, true},
      {QStringLiteral("tag_browser_live"),
       [](AppContext* ctx) {
         auto* screen = new TagBrowserScreen(ctx);
         // The tool connects before it calls a live maker, so the load can start here and has the
         // 1.5 seconds after the push to finish.
         screen->load();
         return screen;
       },
       true},
      {QStringLiteral("tag_browser_cannotread"), tagBrowserCannotReadShot, true},
      {QStringLiteral("controller_info_live"), [](AppContext* ctx) { return new ControllerInfoScreen(ctx); },
       true},
      // The logging screen recording from the demo plant; the offline sensor is never read.
      {QStringLiteral("logging_live"), loggingLiveShot, true},
      // The sensor's card says why it has no statistics.
      {QStringLiteral("logging_cannotread"), loggingLiveShot, true},
      // Faults: live states from the demo plant, read by one poll of the fault monitor.
      {QStringLiteral("faults"),
       [](AppContext* ctx) {
         // Polls before the screen is built, so that it starts from the states just read.
         pollDemoFaults(ctx);
         return new FaultsScreen(ctx);
       },
       true},
      // Faults on a misspelt tag and on a sensor that never answers: unknown, not inactive.
      {QStringLiteral("faults_cannotread"),
       [](AppContext* ctx) {
         pollDemoFaults(ctx, unreadableFaults());
         return new FaultsScreen(ctx);
       },
       true},
      // The home screen itself, as the root it always is: no back arrow.
      {QStringLiteral("home_faults_alert"),
       [](AppContext* ctx) -> ScaffoldShell* {
         pollDemoFaults(ctx);
         // Null makes the tool push nothing and pop nothing, so it saves the home screen. A ready
         // function on such an entry would be called with null too.
         return nullptr;
       },
       true},
      // Graphs
      {QStringLiteral("graphs"),
       [](AppContext* ctx) {
         fillGraphs(ctx->dataLogger);
         auto* screen = new GraphsScreen(ctx);
         screen->setCursors({20.0, 40.0, 120.0, 420.0});
         return screen;
       }},
      {QStringLiteral("graphs_cannotread"), graphsCannotReadShot, true},
      // The I/O list reading the demo plant.
      {QStringLiteral("ios_list"), iosListShot, true},
      {QStringLiteral("hmi_list"), hmiListShot},
      // Connected, so that the run mode shows a lock only where the role may not write.
      {QStringLiteral("hmi_run"), hmiRunShot, true},
      {QStringLiteral("hmi_cannotread"), hmiCannotReadShot, true},
      {QStringLiteral("hmi_edit"), hmiEditShot},
      {QStringLiteral("schemas_list"), schemaListShot},
      {QStringLiteral("schema_editor_ventilation"), schemaVentilationShot},
      {QStringLiteral("schema_editor_heating"), schemaHeatingShot},
      {QStringLiteral("logic_list"), logicListShot},
      {QStringLiteral("logic_fup"), logicFupShot},
      {QStringLiteral("logic_kop"), logicKopShot},
      {QStringLiteral("logic_st"), logicStShot},
      {QStringLiteral("logic_edit"), logicEditShot},
      // Variable panels, live from the demo plant.
      {QStringLiteral("analog_live"), analogShot, true},
      {QStringLiteral("modes_live"), modesShot, true},
      {QStringLiteral("savedvars_live"), savedVarsShot, true},
      {QStringLiteral("hvac_list"), hvacShot},
      {QStringLiteral("simulation_live"), simulationShot, true},
      // Plans: the empty schema store, a search hit, a followed link's destination.
      {QStringLiteral("plan_empty_schema"), planEmptyShot},
      {QStringLiteral("plan_searchhit"), planSearchHitShot, false, planReady},
      {QStringLiteral("plan_destination"), planDestinationShot, false, planReady},
      {QStringLiteral("plan_marks"), planMarksShot, false, planReady},
  };
}

// The tool uses the returned pointer at once and deletes the dialog after saving, so a maker must
// give a new heap object and never null. signedIn chooses the pass: false once per language with
// nobody signed in, true once per role and language. Signed-in dialogs come before the screens of
// that sign-in, so one that needs fixture data has to add it itself, as schemaComponentDialogShot
// does.
QList<DialogShot> dialogShots() {
  return {
      {QStringLiteral("forgot_password"), false,
       [](AppContext* ctx, QWidget* parent) {
         return new ForgotPasswordDialog(ctx->auth, ctx->actionLog, QStringLiteral("admin"), parent);
       }},
      {QStringLiteral("initial_passwords"), false,
       [](AppContext*, QWidget* parent) {
         // The name and password pairs are handed in ready made, so the picture does not depend on
         // what the accounts really use.
         return new InitialPasswordsDialog({{QStringLiteral("admin"), QStringLiteral("k7Hb4vAn2BeH0wWl")},
                                            {QStringLiteral("monteur"), QStringLiteral("Nf3sQe8LtY6cWa5J")}},
                                           parent);
       }},
      {QStringLiteral("add_user"), true,
       [](AppContext*, QWidget* parent) { return new AddUserDialog(parent); }},
      {QStringLiteral("change_password"), true,
       [](AppContext*, QWidget* parent) { return new ChangePasswordDialog(QStringLiteral("Jana"), parent); }},
      {QStringLiteral("recovery_code"), true,
       [](AppContext*, QWidget* parent) {
         return new RecoveryCodeDialog(QStringLiteral("Jana"), QStringLiteral("482913"), parent);
       }},
      {QStringLiteral("tag_description"), true,
       [](AppContext*, QWidget* parent) {
         return new TagDescriptionDialog(QStringLiteral("Pump1.Speed"), QStringLiteral("Supply fan speed"),
                                         parent);
       }},
      {QStringLiteral("tag_add_as"), true,
       [](AppContext*, QWidget* parent) {
         return new TagAddAsDialog(QStringLiteral("Program:MainProgram.Level"), parent);
       }},
      // Faults
      {QStringLiteral("fault_dialog"), true,
       [](AppContext* ctx, QWidget* parent) { return new FaultDialog(demoFaults()[3], ctx->tags, parent); }},
      {QStringLiteral("fault_dialog_analog"), true,
       [](AppContext* ctx, QWidget* parent) { return new FaultDialog(demoFaults()[2], ctx->tags, parent); }},
      {QStringLiteral("hmi_element"), true, hmiElementDialogShot},
      {QStringLiteral("hmi_elementinvalid"), true, hmiElementInvalidDialogShot},
      {QStringLiteral("ios_edit"), true, iosEditDialogShot},
      {QStringLiteral("ios_comment"), true, iosCommentDialogShot},
      {QStringLiteral("ios_photos"), true, iosPhotoDialogShot},
      {QStringLiteral("ios_kabel"), true, iosCableDialogShot},
      {QStringLiteral("ios_printout"), true, iosPrintoutShot},
      {QStringLiteral("schema_component"), true, schemaComponentDialogShot},
      {QStringLiteral("logic_block"), true, logicBlockDialogShot},
      {QStringLiteral("analog_dialog"), true, analogDialogShot},
      {QStringLiteral("modes_dialog"), true, modeDialogShot},
      {QStringLiteral("savedvars_dialog"), true, savedVarDialogShot},
      {QStringLiteral("hvac_dialog"), true, hvacDialogShot},
      {QStringLiteral("plan_pagedialog"), true, planPageDialogShot},
      {QStringLiteral("plan_iosearch"), true, planIoSearchDialogShot},
      {QStringLiteral("plan_symbolchooser"), true, planSymbolChooserShot},
      {QStringLiteral("plan_printrange"), true, planPrintRangeShot},
  };
}

}  // namespace velmora
