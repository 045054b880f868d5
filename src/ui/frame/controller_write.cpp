/*
 * Sends values to the controller and logs each outcome in the continuation of the write. Both
 * senders take the user and a guarded receiver before the request goes out; on completion record()
 * runs first, then the caller's callback if its receiver is still there.
 */
#include "ui/frame/controller_write.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/plc/eip_service.h"
#include "ui/frame/app_context.h"
#include "ui/frame/navigator.h"

#include <QPointer>

namespace velmora {

namespace {

// The entry of a completed write, and the message of a failed one.
void record(AppContext* ctx, const std::optional<AppUser>& user, const PlcTagRef& tag,
            const ControllerWrite::Audit& audit, const PlcWriteResult& result) {
  if (result.written) {
    ctx->actionLog->log(user, audit.action, audit.detail);
    return;
  }
  // An empty failedAction falls back to the normal action, which is what sendAndReadBack relies
  // on, as it fills in only the first two fields.
  ctx->actionLog->log(user, audit.failedAction.isEmpty() ? audit.action : audit.failedAction,
                      audit::failedDetail(audit.detail, result.failure));
  // The navigator is null until the window exists; the entry above is logged regardless.
  if (ctx->navigator)
    ctx->navigator->showMessage(ControllerWrite::failureText(tag.name, result.failure), kMessageLongMs,
                                MessageTone::error);
}

}  // namespace

void ControllerWrite::send(AppContext* ctx, const PlcTagRef& tag, const PlcValue& value, const Audit& audit,
                           QObject* receiver, std::function<void(const PlcWriteResult&)> done) {
  // The user who pressed the button, even if someone else is signed in by the time it completes.
  const std::optional<AppUser> user = ctx->auth->currentUser();
  // Turns null when the receiver is destroyed. A receiver that is null from the start also keeps
  // `done` from running.
  QPointer<QObject> guard(receiver);
  // Continued on the audit log, which lives as long as the program, not on the screen.
  ctx->eip->write(tag, value, PlcRoute::worker)
      .then(ctx->actionLog, [ctx, user, tag, audit, guard, done](const PlcWriteResult& result) {
        record(ctx, user, tag, audit, result);
        if (guard && done) done(result);
      });
}

void ControllerWrite::sendAndReadBack(
    AppContext* ctx, const PlcTagRef& tag, const PlcValue& value, const QString& action,
    std::function<QString(const std::optional<PlcValue>&)> detail, QObject* receiver,
    std::function<void(const PlcWriteResult&, const std::optional<PlcValue>&)> done) {
  const std::optional<AppUser> user = ctx->auth->currentUser();
  QPointer<QObject> guard(receiver);
  EipService* eip = ctx->eip;
  eip->write(tag, value, PlcRoute::worker)
      .then(ctx->actionLog, [ctx, eip, user, tag, action, detail, guard, done](const PlcWriteResult& written) {
        // The read is started from the write's continuation so that it cannot overtake the write;
        // the write's result is carried along until both are known.
        eip->read(tag).then(ctx->actionLog, [ctx, user, tag, action, detail, guard, done,
                                              written](const std::optional<PlcValue>& readBack) {
          // `detail` runs even when the receiver is gone, so it must not touch the screen, and it
          // has to cope with an empty value.
          record(ctx, user, tag, {action, detail(readBack)}, written);
          if (guard && done) done(written, readBack);
        });
      });
}

QString ControllerWrite::failureText(const QString& tag, const QString& reason) {
  const QString text = tr("Write failed: %1").arg(tag);
  // Both places are filled in one pass, so a "%2" inside a tag name stays as it is.
  return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}

}  // namespace velmora
