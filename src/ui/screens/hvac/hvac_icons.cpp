/*
 * Looks up the icon name and caption of a component kind in one table indexed by the enum value,
 * so the fan, value 0, gives "wind_power". Captions other than the sensor's go through tr() at the
 * call, which lets them follow a language change.
 */
#include "ui/screens/hvac/hvac_icons.h"

#include <iterator>

namespace velmora {

namespace {

struct IconText {
  const char* icon;
  const char* caption;
};

// In the order of HvacIcon.
constexpr IconText kIcons[] = {
    {"wind_power", QT_TRANSLATE_NOOP("velmora::HvacIcons", "Fan")},
    {"water", QT_TRANSLATE_NOOP("velmora::HvacIcons", "Pump")},
    {"tune", QT_TRANSLATE_NOOP("velmora::HvacIcons", "Valve")},
    {"local_fire_department", QT_TRANSLATE_NOOP("velmora::HvacIcons", "Heater")},
    {"ac_unit", QT_TRANSLATE_NOOP("velmora::HvacIcons", "Cooler")},
    {"view_week", QT_TRANSLATE_NOOP("velmora::HvacIcons", "Damper")},
    {"sensors", "Sensor"},
};
// Catches a missing or extra row at compile time, but not two rows in the wrong order.
static_assert(std::size(kIcons) == EnumNames<HvacIcon>::names.size());

}  // namespace

QString HvacIcons::iconName(HvacIcon icon) {
  return QString::fromLatin1(kIcons[size_t(icon)].icon);
}

QString HvacIcons::caption(HvacIcon icon) {
  // "Sensor" reads the same in both languages.
  if (icon == HvacIcon::sensor) return QString::fromLatin1(kIcons[size_t(icon)].caption);
  return tr(kIcons[size_t(icon)].caption);
}

}  // namespace velmora
