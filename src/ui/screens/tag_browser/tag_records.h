#pragma once

#include <QString>

#include "core/plc/tag_listing.h"

namespace velmora {

class SettingsService;

// The project records a tag of the browser can become.
enum class TagRecordKind { modeTag, analog, hvac, savedVariable, io };

// Adds the tag at `path` to the project as one record of the kind, typed after the tag: mode
// selectors keep their defaults, analog signals and saved variables are REAL or DINT, HVAC
// components REAL, BOOL or INT, I/O points digital inputs for a BOOL and analog inputs otherwise.
void addTagRecord(SettingsService* settings, TagRecordKind kind, const QString& path, const TagInfo& tag);

}  // namespace velmora
