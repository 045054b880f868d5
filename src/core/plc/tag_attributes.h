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

// The longest name a Logix controller gives a tag, a program or a structure member.
inline constexpr int kMaxTagNamePart = 40;

// Why the text cannot name a tag, before anything is sent; none when it can (or is empty, which
// each caller answers in its own words). A name holding "&", "=" or a control character could add
// attributes of its own; a part of the name (a tag, program or member name between the dots,
// without its index) longer than kMaxTagNamePart is not a Logix name. The reason never repeats a
// long name whole.
std::optional<QString> tagNameProblem(const QString& name);
// The name as a message shows it: a long one cut after its first characters.
QString shownTagName(const QString& name);

// "protocol=ab_eip&gateway=…&path=1,{slot}&plc=logix&name={tag}&elem_count=1", followed by
// "&auto_sync_read_ms={ms}" when autoSyncMs is above 0. None for a name with a tagNameProblem().
std::optional<QByteArray> tagAttributes(const PlcConfig& target, const QString& tag, int autoSyncMs = 0);
// The symbol listing "@tags", or "{program}.@tags" for a program entry ("Program:…").
std::optional<QByteArray> listingAttributes(const PlcConfig& target, const QString& program = {});
// The structure template "@udt/{id}".
QByteArray udtAttributes(const PlcConfig& target, qint64 templateId);

}  // namespace velmora
