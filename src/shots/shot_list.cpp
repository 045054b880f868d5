#include "shots/shot_list.h"

#include "core/auth/auth_service.h"
#include "ui/frame/app_context.h"
#include "ui/screens/forgot_password_dialog.h"
#include "ui/screens/initial_passwords_dialog.h"
#include "ui/screens/not_yet_screen.h"

namespace velmora {

QList<ScreenShot> screenShots() {
  return {
      {QStringLiteral("not_yet"),
       [](AppContext* ctx) { return new NotYetScreen(ctx, [] { return QStringLiteral("Simulation"); }); }},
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
  };
}

}  // namespace velmora
