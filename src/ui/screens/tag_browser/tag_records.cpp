/*
 * Turns a tag from the browser into one project record and adds it to the matching collection of
 * the settings. The tag's path serves as both the label or name and the tag reference, and its
 * data type picks the record's type or I/O kind.
 */
#include "ui/screens/tag_browser/tag_records.h"

#include "core/model/ids.h"
#include "core/store/settings_service.h"
#include "ui/screens/tag_browser/tag_tree_model.h"

namespace velmora {

void addTagRecord(SettingsService* settings, TagRecordKind kind, const QString& path, const TagInfo& tag) {
  // Both flags look at the data type alone. LREAL counts as real, so it is recorded as REAL below.
  const bool real = isRealType(tag.dataType());
  const bool boolean = tag.dataType() == DataType::boolean;
  switch (kind) {
    case TagRecordKind::modeTag: {
      ModeTag record;
      record.id = newId(QStringLiteral("mt_"));
      record.label = path;
      record.tag = path;
      settings->modeTags().add(record);
      break;
    }
    case TagRecordKind::analog: {
      AnalogTag record;
      record.id = newId(QStringLiteral("an_"));
      record.label = path;
      record.tag = path;
      // Two outcomes only: whatever is not real, a BOOL included, becomes a double integer.
      record.type = real ? DataType::real : DataType::doubleInt;
      settings->analogTags().add(record);
      break;
    }
    case TagRecordKind::hvac: {
      HvacSymbol record;
      record.id = newId(QStringLiteral("h_"));
      record.label = path;
      record.tag = path;
      record.icon = HvacIcon::fan;
      // Real is tested first, then BOOL, and the rest falls to INT: an LREAL gives REAL, a BOOL
      // stays BOOL, a DINT gives INT.
      record.dataType = real ? DataType::real : boolean ? DataType::boolean : DataType::integer;
      record.onValue = 1;
      record.offValue = 0;
      settings->hvac().add(record);
      break;
    }
    case TagRecordKind::savedVariable: {
      SavedVariable record;
      // Unlike the other kinds, this record gets no generated id; the path is its name.
      record.name = path;
      record.tag = path;
      record.type = real ? DataType::real : DataType::doubleInt;
      settings->savedVars().add(record);
      break;
    }
    case TagRecordKind::io: {
      IoPoint record(newId(QStringLiteral("io_")), boolean ? IoKind::digitalIn : IoKind::analogIn);
      record.label = path;
      record.tag = path;
      settings->ioPoints().add(record);
      break;
    }
  }
}

}  // namespace velmora
