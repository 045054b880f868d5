#pragma once

#include "core/plc/plc_value.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>

namespace velmora {

struct AppContext;

// How every screen sends a value a user chose to a tag and records it. The audit entry is written
// when the write completes, also after the screen was closed: a write that reached the controller is
// never left unrecorded. A failed write says "Write failed: {tag} ({reason})" at the bottom of the
// window. `done` runs only while `receiver` still exists.
class ControllerWrite {
  Q_DECLARE_TR_FUNCTIONS(velmora::ControllerWrite)
 public:
  struct Audit {
    QString action;
    QString detail;
    // The action recorded when the write fails; `action` when empty.
    QString failedAction = {};
    // Whether a failed write gets an entry (its detail carries the reason) or none.
    bool recordFailure = true;
  };

  static void send(AppContext* ctx, const PlcTagRef& tag, const PlcValue& value, const Audit& audit,
                   QObject* receiver = nullptr, std::function<void(const PlcWriteResult&)> done = {});

  // "Write failed: {tag} ({reason})", without the brackets when there is no reason.
  static QString failureText(const QString& tag, const QString& reason);
  // The detail of the audit entry of a write that failed: the detail and why.
  static QString failedDetail(const QString& detail, const QString& reason);
};

}  // namespace velmora
