#include "ui/screens/schemas/schemas_screen.h"

#include "core/auth/auth_service.h"
#include "core/schemas/plant_templates.h"
#include "core/schemas/schema_rules.h"
#include "core/store/settings_service.h"
#include "ui/frame/navigator.h"
#include "ui/screens/schemas/schema_editor_screen.h"
#include "ui/screens/schemas/schema_name_dialog.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/spacing.h"
#include "ui/widgets/tap_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QToolButton* cardButton(const QString& icon, const QColor& colour, const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(Icons::icon(icon, colour));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

SchemasScreen::SchemasScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_add(addActionButton(QStringLiteral("add"))),
      m_empty(new EmptyState),
      m_cardsLayout(new QVBoxLayout) {
  m_add->setObjectName(QStringLiteral("addSchemaButton"));
  connect(m_add, &QToolButton::clicked, this, &SchemasScreen::openAdd);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(spacing::kListScreenPadding);
  column->setSpacing(10);
  m_filter = new PersistentFilterField(ctx->filters, QStringLiteral("schemas.search"),
                                       [this](const QString& text) { setFilterText(text); });
  column->addWidget(m_filter);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(spacing::kGap);
  inner->addWidget(m_empty, 1);
  m_cardsLayout->setSpacing(spacing::kGap);
  inner->addLayout(m_cardsLayout);
  inner->addStretch();
  scroll->setWidget(content);
  column->addWidget(scroll, 1);
  bodyLayout()->addLayout(column, 1);

  m_filterText = m_filter->text();
  connect(ctx->settings, &SettingsService::changed, this, &SchemasScreen::refresh);
  connect(ctx->auth, &AuthService::changed, this, &SchemasScreen::refresh);
  retranslate();
}

bool SchemasScreen::isProgrammer() const {
  return context()->auth->isProgrammer();
}

bool SchemasScreen::english() const {
  return context()->settings->locale() == QLatin1String("en");
}

QList<TapRow*> SchemasScreen::cards() const {
  QList<TapRow*> rows;
  for (const Card& card : m_cards) rows.append(card.row);
  return rows;
}

QStringList SchemasScreen::shownIds() const {
  QStringList ids;
  for (const Card& card : m_cards) ids.append(card.id);
  return ids;
}

void SchemasScreen::retranslate() {
  setTitle(tr("HVAC Plant Schemas"));
  m_add->setToolTip(tr("Add schema"));
  m_empty->setText(tr("No entries yet."));
  refresh();
}

void SchemasScreen::setFilterText(const QString& text) {
  m_filterText = text;
  refresh();
}

void SchemasScreen::refresh() {
  const bool programmer = isProgrammer();
  m_add->setVisible(programmer);
  // The card may hold the button whose click led here: delete it once its event is over.
  for (const Card& card : m_cards) {
    m_cardsLayout->removeWidget(card.row);
    card.row->hide();
    card.row->deleteLater();
  }
  m_cards.clear();
  const QList<PlantSchema> schemas = context()->settings->schemas();
  m_empty->setVisible(schemas.isEmpty());
  for (const PlantSchema& schema : schemas) {
    if (!schema::matchesFilter(schema, m_filterText)) continue;
    Card card = makeCard(schema, programmer);
    m_cardsLayout->addWidget(card.row);
    m_cards.append(card);
  }
}

SchemasScreen::Card SchemasScreen::makeCard(const PlantSchema& schema, bool programmer) {
  const QString id = schema.id;
  auto* row = new TapRow;
  row->setProperty("card", true);
  row->setObjectName(QStringLiteral("schemaCard"));
  connect(row, &TapRow::clicked, this, [this, id] { openSchema(id); });
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 12, 10, 12);
  line->setSpacing(spacing::kIconGap);
  line->addWidget(new IconLabel(QStringLiteral("schema"), theme::kCyanAccent, 36), 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::kLineGap);
  auto* title = new ElidedLabel(schema.name.isEmpty() ? tr("(unnamed)") : schema.name);
  title->setObjectName(QStringLiteral("schemaName"));
  theme::setTextSize(title, 16);
  theme::setBold(title);
  texts->addWidget(title);
  auto* subtitle = new QLabel(tr("%1  ·  %2 components")
                                  .arg(PlantTemplates::typeLabel(schema.type, english()))
                                  .arg(schema.components.size()));
  subtitle->setObjectName(QStringLiteral("schemaLine"));
  theme::setTextSize(subtitle, 13);
  theme::setTone(subtitle, QStringLiteral("dim"));
  texts->addWidget(subtitle);
  line->addLayout(texts, 1);

  if (programmer) {
    QToolButton* copy = cardButton(QStringLiteral("content_copy"), theme::kPrimary, "copyButton");
    copy->setToolTip(tr("Copy schema"));
    connect(copy, &QToolButton::clicked, this, [this, id] { copySchema(id); });
    line->addWidget(copy);
    QToolButton* remove = cardButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton");
    connect(remove, &QToolButton::clicked, this, [this, id] { deleteSchema(id); });
    line->addWidget(remove);
  } else {
    line->addWidget(new IconLabel(QStringLiteral("chevron_right"), theme::kTextDim, 24), 0, Qt::AlignVCenter);
  }
  return {row, id};
}

SchemaNameDialog* SchemasScreen::openAdd() {
  if (!isProgrammer()) return nullptr;
  auto* dialog =
      new SchemaNameDialog(tr("Add schema"), QString(), PlantTemplates::typeKeys().first(), english(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] { add(dialog->name(), dialog->type()); });
  dialog->open();
  return dialog;
}

void SchemasScreen::add(const QString& name, const QString& type) {
  append(schema::newSchema(name, type));
}

void SchemasScreen::copySchema(const QString& id) {
  if (const auto found = context()->settings->schemas().find(id)) append(schema::copyOf(*found));
}

void SchemasScreen::append(const PlantSchema& schema) {
  context()->settings->schemas().add(schema);
}

void SchemasScreen::deleteSchema(const QString& id) {
  context()->settings->schemas().remove(id);
}

void SchemasScreen::openSchema(const QString& id) {
  const qsizetype index = context()->settings->schemas().indexOf(id);
  if (index >= 0) context()->navigator->push(new SchemaEditorScreen(context(), int(index)));
}

}  // namespace velmora
