#pragma once

#include "core/plc/plc_value.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

struct AppContext;

// How every screen sends a value a user chose to a tag and records it. The user is the one signed
// in at the press. The audit entry is written when the write completes, also after the screen was
// closed: a write that reached the controller is never left unrecorded, and one that failed or timed
// out (it may still have reached the controller) is recorded as an attempt with its reason. A failed
// write says "Write failed: {tag} ({reason})" at the bottom of the window. `done` runs only while
// `receiver` still exists.
class ControllerWrite {
  Q_DECLARE_TR_FUNCTIONS(velmora::ControllerWrite)
 public:
  struct Audit {
    QString action;  // one of the actions in core/audit/audit_entries.h
    QString detail;
    // The action recorded when the write fails; `action` when empty.
    QString failedAction = {};
  };

  static void send(AppContext* ctx, const PlcTagRef& tag, const PlcValue& value, const Audit& audit,
                   QObject* receiver = nullptr, std::function<void(const PlcWriteResult&)> done = {});

  // The same write, then a read of the tag whatever the write gave (a failed write may still have
  // changed it). The entry's detail is made from what was read back; `done` gets both.
  static void sendAndReadBack(AppContext* ctx, const PlcTagRef& tag, const PlcValue& value, const QString& action,
                              std::function<QString(const std::optional<PlcValue>&)> detail, QObject* receiver,
                              std::function<void(const PlcWriteResult&, const std::optional<PlcValue>&)> done);

  // "Write failed: {tag} ({reason})", without the brackets when there is no reason.
  static QString failureText(const QString& tag, const QString& reason);
};

}  // namespace velmora
