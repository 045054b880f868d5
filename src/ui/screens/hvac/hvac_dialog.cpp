#include "ui/screens/hvac/hvac_dialog.h"

#include "core/panels/panel_rules.h"
#include "ui/cards/panel_dialog.h"
#include "ui/frame/app_context.h"
#include "ui/screens/hvac/hvac_icons.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kOnDefault = 1.0;
constexpr double kOffDefault = 0.0;

double valueOf(const QString& text, DataType type, double fallback) {
  const WriteValue::Result result = panels::hvacValue(text, type, fallback);
  return result ? plcValueToDouble(*result.value) : fallback;
}

}  // namespace

HvacDialog::HvacDialog(const HvacSymbol& record, AppContext* ctx, QWidget* parent)
    : QDialog(parent),
      m_base(record),
      m_label(panel_dialog::lineField(QStringLiteral("labelField"), record.label)),
      m_tag(panel_dialog::lineField(QStringLiteral("tagField"), record.tag)),
      m_icon(new QComboBox),
      m_type(panel_dialog::typeChoice(QStringLiteral("typeChoice"), panels::typeChoices(panels::TypedPanel::hvac),
                                      record.dataType)),
      m_on(panel_dialog::lineField(QStringLiteral("onField"), panels::plainNumber(record.onValue))),
      m_off(panel_dialog::lineField(QStringLiteral("offField"), panels::plainNumber(record.offValue))) {
  m_checks = new FieldChecks(this);
  QVBoxLayout* column = DialogFrame::begin(this, tr("HVAC Components"));
  panel_dialog::fieldBox(column, tr("Label"))->addWidget(m_label);
  QVBoxLayout* tagBox = panel_dialog::fieldBox(column, tr("Tag Name"));
  theme::setMono(m_tag);
  m_icon->setObjectName(QStringLiteral("iconChoice"));
  for (int i = 0; i < int(EnumNames<HvacIcon>::names.size()); ++i) {
    const auto icon = HvacIcon(i);
    m_icon->addItem(Icons::icon(HvacIcons::iconName(icon), theme::kCyan), HvacIcons::caption(icon), i);
  }
  m_icon->setCurrentIndex(int(record.icon));
  panel_dialog::fieldBox(column, QStringLiteral("Symbol"))->addWidget(m_icon);
  panel_dialog::fieldBox(column, tr("Type"))->addWidget(m_type);
  auto* values = new QHBoxLayout;
  values->setSpacing(10);
  QVBoxLayout* onBox = panel_dialog::fieldBox(values, tr("ON / TRUE"));
  QVBoxLayout* offBox = panel_dialog::fieldBox(values, tr("OFF / FALSE"));
  column->addLayout(values);
  m_save = DialogFrame::addButtons(this, column, tr("Save"), tr("Cancel"));

  m_checks->guard(m_save);
  tagBox->addWidget(m_checks->addTag(m_tag, ctx->tags, false));
  const auto valueCheck = [this](const QString& text) {
    if (text.trimmed().isEmpty()) return FieldVerdict::fine();
    return panel_dialog::valueVerdict(text, panels::hvacWriteType(chosenKind()));
  };
  onBox->addWidget(m_checks->add(m_on, valueCheck));
  offBox->addWidget(m_checks->add(m_off, valueCheck));
  connect(m_type, &QComboBox::currentIndexChanged, this, [this] { m_checks->recheck(); });
  setFixedWidth(theme::px(380));
}

HvacSymbol HvacDialog::chosenKind() const {
  HvacSymbol kind = m_base;
  kind.dataType = panel_dialog::chosenType(m_type);
  return kind;
}

HvacSymbol HvacDialog::record() const {
  HvacSymbol record = chosenKind();
  const DataType type = panels::hvacWriteType(record);
  record.label = m_label->text();
  record.tag = m_tag->text();
  record.icon = HvacIcon(m_icon->currentData().toInt());
  record.onValue = valueOf(m_on->text(), type, kOnDefault);
  record.offValue = valueOf(m_off->text(), type, kOffDefault);
  return record;
}

}  // namespace velmora
