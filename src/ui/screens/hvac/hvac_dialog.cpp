/*
 * Fills a panel dialog with the icon, type and two value fields of one record and reads them back
 * as a new record. The constructor copies the record into m_base, and record() starts from that
 * copy, so what has no field here survives the edit. The field checks and record() both get the
 * write type through chosenKind(), so a value is judged and converted under the same type.
 */
#include "ui/screens/hvac/hvac_dialog.h"

#include "core/panels/panel_rules.h"
#include "ui/screens/hvac/hvac_icons.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/field_checks.h"

#include "ui/widgets/dialog_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kOnDefault = 1.0;
constexpr double kOffDefault = 0.0;

// The fallback serves twice: hvacValue gets it along with the text, and it is the result when the
// text is refused, so the caller has a number either way.
double valueOf(const QString& text, DataType type, double fallback) {
  const WriteValue::Result result = panels::hvacValue(text, type, fallback);
  return result ? plcValueToDouble(*result.value) : fallback;
}

}  // namespace

HvacDialog::HvacDialog(const HvacSymbol& record, AppContext* ctx, QWidget* parent)
    : PanelDialog({tr("HVAC Components"), tr("Label"), record.label, record.tag, record.dataType,
                   panels::TypedPanel::hvac},
                  ctx, parent),
      m_base(record),
      m_icon(new QComboBox),
      m_on(panel_dialog::lineField(QStringLiteral("onField"), panels::plainNumber(record.onValue))),
      m_off(panel_dialog::lineField(QStringLiteral("offField"), panels::plainNumber(record.offValue))) {
  m_icon->setObjectName(QStringLiteral("iconChoice"));
  // Item position, item data and enum value are the same number, which setCurrentIndex below
  // relies on; the sensor is 6 in all three.
  for (int i = 0; i < int(EnumNames<HvacIcon>::names.size()); ++i) {
    const auto icon = HvacIcon(i);
    m_icon->addItem(Icons::icon(HvacIcons::iconName(icon), theme::kCyan), HvacIcons::caption(icon), i);
  }
  m_icon->setCurrentIndex(int(record.icon));
  DialogFrame::fieldBox(column(), QStringLiteral("Symbol"))->addWidget(m_icon);
  addTypeChoice();
  auto* values = new QHBoxLayout;
  values->setSpacing(10);
  column()->addLayout(values);
  const auto valueCheck = [this](const QString& text) {
    if (text.trimmed().isEmpty()) return FieldVerdict::fine();
    return panel_dialog::valueVerdict(text, panels::hvacWriteType(chosenKind()));
  };
  DialogFrame::fieldBox(values, tr("ON / TRUE"))->addWidget(checks()->add(m_on, valueCheck));
  DialogFrame::fieldBox(values, tr("OFF / FALSE"))->addWidget(checks()->add(m_off, valueCheck));
  finish(380);
}

HvacSymbol HvacDialog::chosenKind() const {
  HvacSymbol kind = m_base;
  kind.dataType = chosenType();
  return kind;
}

HvacSymbol HvacDialog::record() const {
  HvacSymbol record = chosenKind();
  // Taken before the edited label, tag and icon go in, from the same kind of record the field
  // checks use.
  const DataType type = panels::hvacWriteType(record);
  record.label = labelField()->text();
  record.tag = tagField()->text();
  record.icon = HvacIcon(m_icon->currentData().toInt());
  record.onValue = valueOf(m_on->text(), type, kOnDefault);
  record.offValue = valueOf(m_off->text(), type, kOffDefault);
  return record;
}

}  // namespace velmora
