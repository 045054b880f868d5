#include "shots/shot_list.h"

#include "core/auth/auth_service.h"
#include "core/recorder/background_logger.h"
#include "ui/frame/app_context.h"
#include "ui/logging/logging_screen.h"
#include "ui/screens/action_log_screen.h"
#include "ui/screens/add_user_dialog.h"
#include "ui/screens/change_password_dialog.h"
#include "ui/screens/connection_screen.h"
#include "ui/screens/controller_info_screen.h"
#include "ui/screens/forgot_password_dialog.h"
#include "ui/screens/initial_passwords_dialog.h"
#include "ui/screens/not_yet_screen.h"
#include "ui/screens/recovery_code_dialog.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/tag_add_as_dialog.h"
#include "ui/screens/tag_browser_screen.h"
#include "ui/screens/tag_description_dialog.h"
#include "ui/screens/user_management_screen.h"

#include <cmath>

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
      // The logging screen with statistics: an hour of samples every 5 s, filled in once; the
      // damper position is never read.
      {QStringLiteral("logging"),
       [](AppContext* ctx) {
         BackgroundLogger* recorder = ctx->recorder;
         if (recorder->samples().isEmpty()) {
           recorder->addTag(QStringLiteral("Program:Lueftung.Zuluft_Temp"), true);
           recorder->addTag(QStringLiteral("Program:Lueftung.Aussen_Temp"), true);
           recorder->addTag(QStringLiteral("Program:Lueftung.Ventilator_Stufe"), false);
           recorder->addTag(QStringLiteral("Program:Lueftung.Klappe_Stellung"), false);
           const qint64 start =
               MicroDateTime::fromDateTime(QDateTime(QDate(2025, 3, 1), QTime(6, 0))).microsSinceEpoch();
           const auto quarter = [](double v) { return std::round(v * 4) / 4; };
           for (int i = 0; i < 720; ++i)
             recorder->record(
                 MicroDateTime::fromMicrosSinceEpoch(start + i * 5'000'000LL),
                 {{QStringLiteral("Program:Lueftung.Zuluft_Temp"), quarter(21 + 1.5 * std::sin(i / 40.0))},
                  {QStringLiteral("Program:Lueftung.Aussen_Temp"), quarter(4 + i / 120.0)},
                  {QStringLiteral("Program:Lueftung.Ventilator_Stufe"), qint64(1 + i / 240)}});
         }
         return new LoggingScreen(ctx);
       }},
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
  };
}

}  // namespace velmora
