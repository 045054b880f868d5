#include "ui/frame/controller_write.h"

#include "core/audit/action_logger.h"
#include "core/auth/auth_service.h"
#include "core/plc/eip_service.h"
#include "ui/frame/app_context.h"
#include "ui/frame/navigator.h"

#include <QPointer>

namespace velmora {

void ControllerWrite::send(AppContext* ctx, const PlcTagRef& tag, const PlcValue& value, const Audit& audit,
                           QObject* receiver, std::function<void(const PlcWriteResult&)> done) {
  // The user who pressed the button, even if someone else is signed in by the time it completes.
  const std::optional<AppUser> user = ctx->auth->currentUser();
  QPointer<QObject> guard(receiver);
  // Continued on the audit log, which lives as long as the program, not on the screen.
  ctx->eip->write(tag, value, PlcRoute::worker)
      .then(ctx->actionLog, [ctx, user, tag, audit, guard, done](const PlcWriteResult& result) {
        if (result.written) {
          ctx->actionLog->log(user, audit.action, audit.detail);
        } else {
          if (audit.recordFailure)
            ctx->actionLog->log(user, audit.failedAction.isEmpty() ? audit.action : audit.failedAction,
                                failedDetail(audit.detail, result.failure));
          if (ctx->navigator)
            ctx->navigator->showMessage(failureText(tag.name, result.failure), kMessageLongMs,
                                        MessageTone::error);
        }
        if (guard && done) done(result);
      });
}

QString ControllerWrite::failureText(const QString& tag, const QString& reason) {
  const QString text = tr("Write failed: %1").arg(tag);
  return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}

QString ControllerWrite::failedDetail(const QString& detail, const QString& reason) {
  return tr("%1 — failed: %2").arg(detail, reason.isEmpty() ? tr("no answer") : reason);
}

}  // namespace velmora
