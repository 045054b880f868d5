#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/model/plant.h"

namespace velmora {

// Time-outs in milliseconds of the blocking library calls.
namespace plc_timeout {
inline constexpr int kCreate = 1500;
inline constexpr int kRead = 800;
inline constexpr int kReadTyped = 1000;
inline constexpr int kWrite = 1500;
inline constexpr int kListing = 5000;
inline constexpr int kWorkerCreate = 2000;
inline constexpr int kWorkerRead = 1500;
inline constexpr int kWorkerWrite = 2000;
inline constexpr int kWorkerRefresh = 1000;
}  // namespace plc_timeout

// The ip alone for the standard port 44818, else "{ip}:{port}".
QString plcGateway(const PlcConfig& target);

// A name goes into an attribute string only when it holds no "&", "=" or control character:
// such a name could add attributes of its own.
bool isSafeTagName(const QString& name);
// Why a name that is not safe gives no tag.
inline QString refusedTagNameReason() {
  return QStringLiteral("the name holds \"&\", \"=\" or a control character, which a tag name cannot");
}

// "protocol=ab_eip&gateway=…&path=1,{slot}&plc=logix&name={tag}&elem_count=1", followed by
// "&auto_sync_read_ms={ms}" when autoSyncMs is above 0. None for an unsafe name.
std::optional<QByteArray> tagAttributes(const PlcConfig& target, const QString& tag, int autoSyncMs = 0);
// The symbol listing "@tags", or "{program}.@tags" for a program entry ("Program:…").
std::optional<QByteArray> listingAttributes(const PlcConfig& target, const QString& program = {});
// The structure template "@udt/{id}".
QByteArray udtAttributes(const PlcConfig& target, qint64 templateId);

}  // namespace velmora
