#pragma once

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

#include <QString>

#include <optional>

// The entries of the audit log: every action as it is stored, and the detail texts that go with
// them. Whatever records an entry names one of these actions and builds its detail here.
namespace velmora::audit {

// Signing in and out.
inline const QString kLogin = QStringLiteral("login");
inline const QString kLoginFailed = QStringLiteral("login_failed");
inline const QString kLogout = QStringLiteral("logout");
inline const QString kPasswordReset = QStringLiteral("password_reset");
inline const QString kPasswordResetFailed = QStringLiteral("password_reset_failed");

// The connection and the controller.
inline const QString kConnect = QStringLiteral("connect");
inline const QString kDisconnect = QStringLiteral("disconnect");
inline const QString kControllerStart = QStringLiteral("controller_start");
inline const QString kControllerStop = QStringLiteral("controller_stop");
inline const QString kTagBrowse = QStringLiteral("tag_browse");
inline const QString kTagBrowseFailed = QStringLiteral("tag_browse_failed");

// Values a user sent to the controller; a write that fails is recorded under the same action with
// failedDetail(), unless it has an action of its own for that.
inline const QString kIoWrite = QStringLiteral("io_write");
inline const QString kHmiWrite = QStringLiteral("hmi_write");
inline const QString kModeWrite = QStringLiteral("mode_write");
inline const QString kAnalogWrite = QStringLiteral("analog_write");
inline const QString kSavedVariableWrite = QStringLiteral("savedvar_write");
inline const QString kHvacOn = QStringLiteral("hvac_on");
inline const QString kHvacOff = QStringLiteral("hvac_off");
inline const QString kFaultAck = QStringLiteral("fault_ack");
inline const QString kFaultAckOff = QStringLiteral("fault_ack_off");
inline const QString kSimRead = QStringLiteral("sim_read");
inline const QString kSimWrite = QStringLiteral("sim_write");
inline const QString kSimWriteFailed = QStringLiteral("sim_write_failed");

// The I/O checklist.
inline const QString kIoStatus = QStringLiteral("io_status");
inline const QString kIoComment = QStringLiteral("io_comment");
inline const QString kIoPhotoAdd = QStringLiteral("io_photo_add");

// "{what} = {value} → {tag}": a value written to a tag.
QString writeDetail(const QString& what, const QString& value, const QString& tag);
// "{what} = {value} {unit} → {tag}"
QString analogWriteDetail(const QString& what, const QString& value, const QString& unit, const QString& tag);
// "{what} ({mode}={value}) → {tag}"
QString modeWriteDetail(const QString& what, const QString& mode, const QString& value, const QString& tag);
// "{tag} = {value}"
QString simWriteDetail(const QString& tag, const QString& value);
// "{tag} ({type}) = {value}", "—" for a value that did not come.
QString simReadDetail(const PlcTagRef& tag, const std::optional<QString>& value);
// "{name} → {ack tag}={value}"
QString faultAckDetail(const Fault& fault, qint64 value);
// The detail of a write that failed: the detail and why ("{detail} — failed: {reason}").
QString failedDetail(const QString& detail, const QString& reason);

// "{ip}:{slot}"
QString targetDetail(const PlcConfig& config);
// "{ip}:{slot} · {how long it lasted}"
QString disconnectDetail(const PlcConfig& config, qint64 seconds);
// "{tag} = {value} (rückgelesen: {read back or null})"
QString controlDetail(const QString& tag, qint64 value, std::optional<qint64> readBack);
// "{target} → {n} tags"
QString browseDetail(const QString& target, qsizetype tags);

// "{point}: {comment}"
QString ioCommentDetail(const QString& point, const QString& comment);
// "{point} (#{photos})"
QString ioPhotoDetail(const QString& point, qsizetype photos);

}  // namespace velmora::audit
