/*
 * Builds two tables that pair a picture name with a function creating the widget to show: one for
 * full screens, one for dialogs. Building a table creates no widget; that happens when the caller
 * runs an entry's function. Screens get only the application context, while dialogs also get a
 * parent and a flag for the signed-in or signed-out state. The names become parts of file names,
 * so they have to differ from each other.
 */
#include "shots/shot_list.h"

#include "core/auth/auth_service.h"
#include "shots/hmi_shots.h"
#include "ui/frame/app_context.h"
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

namespace velmora {

// One screen class may appear under two names, so the name, not the class, tells the pictures
// apart. The list order is the order of rendering.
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
         // load() runs before the screen is handed over; the plain tag_browser entry leaves this
         // call out.
         auto* screen = new TagBrowserScreen(ctx);
         screen->load();
         return screen;
       },
       true},
      {QStringLiteral("controller_info_live"), [](AppContext* ctx) { return new ControllerInfoScreen(ctx); },
       true},
      {QStringLiteral("hmi_list"), hmiListShot},
      {QStringLiteral("hmi_run"), hmiRunShot},
      {QStringLiteral("hmi_edit"), hmiEditShot},
  };
}

// The flag is what saveDialogs() filters on. The two false entries are rendered once per language
// over the login page, the six true ones for each user and language: 4 and 24 pictures.
QList<DialogShot> dialogShots() {
  return {
      {QStringLiteral("forgot_password"), false,
       [](AppContext* ctx, QWidget* parent) {
         return new ForgotPasswordDialog(ctx->auth, QStringLiteral("admin"), parent);
       }},
      {QStringLiteral("initial_passwords"), false,
       [](AppContext*, QWidget* parent) {
         // Literal names and passwords, not read from the accounts, keep the dialog's input the
         // same on each run.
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
         // A program-scoped name, longer than the controller-scoped Pump1.Speed used above.
         return new TagAddAsDialog(QStringLiteral("Program:MainProgram.Level"), parent);
       }},
      {QStringLiteral("hmi_element"), true, hmiElementDialogShot},
  };
}

}  // namespace velmora
