#include "shots/shot_list.h"

#include "core/auth/auth_service.h"
#include "core/recorder/background_logger.h"
#include "shots/fault_shots.h"
#include "ui/faults/fault_dialog.h"
#include "ui/faults/faults_screen.h"
#include "ui/frame/app_context.h"
#include "ui/logging/logging_screen.h"
#include "ui/screens/action_log_screen.h"
#include "ui/screens/add_user_dialog.h"
#include "ui/screens/change_password_dialog.h"
#include "ui/screens/connection_screen.h"
#include "ui/screens/controller_info_screen.h"
#include "ui/screens/forgot_password_dialog.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/initial_passwords_dialog.h"
#include "ui/screens/not_yet_screen.h"
#include "ui/screens/recovery_code_dialog.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/tag_add_as_dialog.h"
#include "ui/screens/tag_browser_screen.h"
#include "ui/screens/tag_description_dialog.h"
#include "ui/screens/user_management_screen.h"

#include <cmath>
#include <numbers>

namespace velmora {

QList<ScreenShot> screenShots() {
  return {
      {QStringLiteral("not_yet"),
       [](AppContext* ctx) { return new NotYetScreen(ctx, [] { return QStringLiteral("Simulation"); }); }},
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
         screen->load();
         return screen;
       },
       true},
      {QStringLiteral("controller_info_live"), [](AppContext* ctx) { return new ControllerInfoScreen(ctx); },
       true},
      // The logging screen recording from the demo plant, with the last hour filled in once (one
      // sample every 5 s along the plant's curves); the offline sensor is never read.
      {QStringLiteral("logging_live"),
       [](AppContext* ctx) {
         BackgroundLogger* recorder = ctx->recorder;
         if (recorder->samples().isEmpty()) {
           recorder->addTag(QStringLiteral("Outdoor_Temp"), true);
           recorder->addTag(QStringLiteral("Program:Heating.Flow_Temp"), true);
           recorder->addTag(QStringLiteral("Tank_Level_Raw"), false);
           recorder->addTag(QStringLiteral("Sensor_Offline"), true);
           const qint64 now = MicroDateTime::currentDateTime().microsSinceEpoch();
           for (int i = 720; i > 0; --i) {
             const double seconds = i * 5.0;
             const auto wave = [seconds](double low, double high, double period) {
               return double(float(
                   low + (high - low) * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * seconds / period))));
             };
             recorder->record(
                 MicroDateTime::fromMicrosSinceEpoch(now - qint64(seconds * 1e6)),
                 {{QStringLiteral("Outdoor_Temp"), wave(-5, 15, 120)},
                  {QStringLiteral("Program:Heating.Flow_Temp"), wave(45, 65, 90)},
                  {QStringLiteral("Tank_Level_Raw"), qint64(std::fmod(seconds, 60) / 60 * 27648)}});
           }
           recorder->setInterval(1);
         }
         recorder->start();
         return new LoggingScreen(ctx);
       },
       true},
      // Faults: live states from the demo plant, read by one poll of the fault monitor.
      {QStringLiteral("faults"),
       [](AppContext* ctx) {
         pollDemoFaults(ctx);
         return new FaultsScreen(ctx);
       },
       true},
      {QStringLiteral("home_faults_alert"),
       [](AppContext* ctx) {
         pollDemoFaults(ctx);
         return new HomeScreen(ctx);
       },
       true},
  };
}

QList<DialogShot> dialogShots() {
  return {
      {QStringLiteral("forgot_password"), false,
       [](AppContext* ctx, QWidget* parent) {
         return new ForgotPasswordDialog(ctx->auth, QStringLiteral("admin"), parent);
       }},
      {QStringLiteral("initial_passwords"), false,
       [](AppContext*, QWidget* parent) {
         return new InitialPasswordsDialog({{QStringLiteral("admin"), QStringLiteral("k7Rw9pZq4XmT2vHb")},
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
       [](AppContext*, QWidget* parent) { return new FaultDialog(demoFaults()[3], parent); }},
      {QStringLiteral("fault_dialog_analog"), true,
       [](AppContext*, QWidget* parent) { return new FaultDialog(demoFaults()[2], parent); }},
  };
}

}  // namespace velmora
