/*
 * Asks for a variable to track and reports it through the chosen signal. The tag can be typed
 * together with a type, or picked with one tap from the project's analog signals and saved
 * variables. Both ways emit chosen first and then accept the dialog, and both reduce the type to
 * REAL or DINT before it leaves.
 */
#include "ui/screens/graphs/add_variable_sheet.h"

#include "core/store/settings_service.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/tap_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

AddVariableSheet::AddVariableSheet(const SettingsService* settings, const TagDirectory* tags, QWidget* parent)
    : QDialog(parent), m_tag(new QLineEdit), m_type(new QComboBox), m_add(new QPushButton) {
  setWindowTitle(tr("Track variable"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(10);
  auto* heading = new QLabel(tr("Track variable"));
  theme::setTextSize(heading, 16);
  theme::setBold(heading);
  column->addWidget(heading);

  column->addWidget(new QLabel(tr("Tag name")));
  m_tag->setObjectName(QStringLiteral("tagField"));
  m_tag->setPlaceholderText(tr("e.g. Program:TZ010_LA000_Lueftung.AI_Temp"));
  auto* checks = new FieldChecks(this);
  column->addWidget(checks->addTag(m_tag, tags));

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Type:")));
  // The type is stored as the item's data, so the Add handler does not depend on the translated
  // text or on the order of the entries.
  const auto addType = [this](DataType type, const QString& meaning) {
    m_type->addItem(QStringLiteral("%1 (%2)").arg(enumName(type), meaning), int(type));
  };
  addType(DataType::doubleInt, tr("Integer"));
  addType(DataType::real, tr("Floating point"));
  addType(DataType::boolean, QStringLiteral("0/1"));
  row->addWidget(m_type);
  row->addStretch();
  m_add->setText(tr("Add"));
  theme::setStyleProperty(m_add, "kind", QStringLiteral("filled"));
  m_add->setDefault(true);
  connect(m_add, &QPushButton::clicked, this, [this] {
    const auto type = DataType(m_type->currentData().toInt());
    // Choosing "0/1" emits DINT, while the other two types pass unchanged.
    Q_EMIT chosen(m_tag->text().trimmed(), type == DataType::boolean ? DataType::doubleInt : type);
    accept();
  });
  row->addWidget(m_add);
  checks->guard(m_add);
  column->addLayout(row);

  // Built without a parent because it is not yet known whether there will be picks. The scroll
  // area takes ownership of it below; with no picks it is deleted here.
  auto* picks = new QWidget;
  auto* pickColumn = new QVBoxLayout(picks);
  pickColumn->setContentsMargins(0, 0, 0, 0);
  pickColumn->setSpacing(0);
  // Entries without a tag are skipped. Duplicates are not removed, so a tag found in both lists
  // gets two rows, analog signals first.
  for (const AnalogTag& analog : settings->analogTags())
    if (!analog.tag.isEmpty()) addPick(analog.tag, analog.type);
  for (const SavedVariable& saved : settings->savedVars())
    if (!saved.tag.isEmpty()) addPick(saved.tag, saved.type);
  for (TapRow* pick : std::as_const(m_picks)) pickColumn->addWidget(pick);
  pickColumn->addStretch();
  if (!m_picks.isEmpty()) {
    column->addWidget(new QLabel(tr("From saved variables:")));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("quickPicks"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(theme::px(140));
    scroll->setWidget(picks);
    column->addWidget(scroll);
  } else {
    delete picks;
  }
  setMinimumWidth(theme::px(520));
  m_tag->setFocus();
}

// Creates the row and appends it to m_picks. The row has no parent until the constructor puts it
// into the pick column.
void AddVariableSheet::addPick(const QString& tag, const TagType& dataType) {
  auto* pick = new TapRow;
  auto* line = new QHBoxLayout(pick);
  line->setContentsMargins(10, 4, 6, 4);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* tagLabel = new QLabel(tag);
  theme::setMono(tagLabel);
  theme::setTextSize(tagLabel, 12);
  texts->addWidget(tagLabel);
  auto* typeLabel = new QLabel(dataType.name());
  theme::setTextSize(typeLabel, 11);
  theme::setTone(typeLabel, QStringLiteral("dim"));
  texts->addWidget(typeLabel);
  line->addLayout(texts, 1);
  line->addWidget(new IconLabel(QStringLiteral("add"), theme::kPrimary, 20));
  // The row shows the saved type's own name, but what is emitted is REAL for REAL and DINT for
  // everything else.
  const DataType type = dataType == DataType::real ? DataType::real : DataType::doubleInt;
  connect(pick, &TapRow::clicked, this, [this, tag, type] {
    Q_EMIT chosen(tag, type);
    accept();
  });
  m_picks.append(pick);
}

void AddVariableSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A sheet rises from the bottom edge of the window.
  if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
    // In a window of 1000 by 800 at the origin, a sheet of 520 by 400 lands at x = 499 - 260 = 239
    // and y = 799 - 400 = 399. Without a parent the position is left alone. This runs at each
    // show, so the sheet follows a window that has moved.
    const QRect area = window->geometry();
    move(area.center().x() - width() / 2, area.bottom() - height());
  }
}

}  // namespace velmora
