/*
 * Supplies the card list base class with schema records: how many there are, which match the
 * filter and what each card looks like. Positions serve only while cards are built or filtered;
 * the card actions carry the schema's id and look it up again when they run. New and copied
 * schemas both enter the store through append.
 */
#include "ui/screens/schemas/schemas_screen.h"

#include "core/schemas/plant_templates.h"
#include "core/schemas/schema_rules.h"
#include "core/store/settings_service.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/navigator.h"
#include "ui/screens/schemas/schema_editor_screen.h"
#include "ui/screens/schemas/schema_name_dialog.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/list_card.h"

#include <QToolButton>

namespace velmora {

SchemasScreen::SchemasScreen(AppContext* ctx, QWidget* parent)
    : CardListScreen(ctx, ctx->settings->schemas(), QStringLiteral("schemas.search"), parent) {
  addButton()->setObjectName(QStringLiteral("addSchemaButton"));
  connect(addButton(), &QToolButton::clicked, this, &SchemasScreen::openAdd);
  // Called from this constructor because virtual calls made while the base class is being
  // constructed would not reach the overrides of this class.
  retranslate();
}

QStringList SchemasScreen::shownIds() const {
  QStringList ids;
  for (int position : shownPositions()) ids.append(context()->settings->schemas()[position].id);
  return ids;
}

void SchemasScreen::retranslate() {
  setTitle(tr("HVAC Plant Schemas"));
  addButton()->setToolTip(tr("Add schema"));
  CardListScreen::retranslate();
}

int SchemasScreen::recordCount() const {
  return int(context()->settings->schemas().size());
}

bool SchemasScreen::matches(int position, const QString& filter) const {
  return schema::matchesFilter(context()->settings->schemas()[position], filter);
}

ListCard* SchemasScreen::makeCard(int position, bool editable) {
  const PlantSchema& schema = context()->settings->schemas()[position];
  // Copied for the click handlers, which outlive this call. A position captured instead would
  // point to another schema once an earlier one is deleted.
  const QString id = schema.id;
  // tr puts the number in for %n and picks the plural form, then arg fills %1 with the type label.
  // Untranslated, three components give "3 component(s)" after the label.
  auto* card = new ListCard(new IconLabel(QStringLiteral("schema"), theme::kCyanAccent, 36), schema.name,
                            tr("%1  ·  %n component(s)", nullptr, int(schema.components.size()))
                                .arg(PlantTemplates::typeLabel(schema.type)));
  card->setObjectName(QStringLiteral("schemaCard"));
  connect(card, &TapRow::clicked, this, [this, id] { openSchema(id); });
  if (editable) {
    card->addButton(QStringLiteral("content_copy"), theme::kPrimary, "copyButton", tr("Copy schema"),
                    [this, id] { copySchema(id); });
    card->addButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton", {},
                    [this, id] { deleteSchema(id); });
  } else {
    card->addChevron();
  }
  return card;
}

SchemaNameDialog* SchemasScreen::openAdd() {
  if (!mayEdit()) return nullptr;
  // The first type key is passed as the stored type, so a dialog accepted without touching the
  // drop-down creates a schema of that type.
  auto* dialog =
      new SchemaNameDialog(tr("Add schema"), QString(), PlantTemplates::typeKeys().first(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] { add(dialog->name(), dialog->type()); });
  dialog->open();
  return dialog;
}

void SchemasScreen::add(const QString& name, const QString& type) {
  append(schema::newSchema(name, type));
}

void SchemasScreen::copySchema(const QString& id) {
  // An id that is no longer in the store copies nothing.
  if (const auto found = context()->settings->schemas().find(id)) append(schema::copyOf(*found));
}

void SchemasScreen::append(const PlantSchema& schema) {
  context()->settings->schemas().add(schema);
}

void SchemasScreen::deleteSchema(const QString& id) {
  deleteWithUndo(context()->navigator, context()->settings->schemas(), context()->settings->schemas().indexOf(id));
}

void SchemasScreen::openSchema(const QString& id) {
  // The editor takes a position, not an id, so the position is worked out right before the editor
  // is built and reads the same list. A schema that is gone gives a negative index and opens
  // nothing.
  const qsizetype index = context()->settings->schemas().indexOf(id);
  if (index >= 0) context()->navigator->push(new SchemaEditorScreen(context(), int(index)));
}

}  // namespace velmora
