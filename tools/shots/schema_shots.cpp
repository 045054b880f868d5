/*
 * Seeds plant schemas into the project's settings and opens the list, the editor and the component
 * dialog on them. Each maker goes through schemaPositionOf, which adds the whole set when the
 * wanted id is missing and otherwise just finds it, so the shots work in whatever order they run.
 */
#include "schema_shots.h"

#include "core/auth/auth_service.h"
#include "core/schemas/schema_rules.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/screens/schemas/schema_component_dialog.h"
#include "ui/screens/schemas/schema_editor_screen.h"
#include "ui/screens/schemas/schemas_screen.h"

namespace velmora {

namespace {

const QString kVentilationId = QStringLiteral("sch_shots_ahu");
const QString kHeatingId = QStringLiteral("sch_shots_heating");

PlantSchema seeded(const QString& id, const QString& name, const QString& type) {
  PlantSchema schema = schema::newSchema(name, type);
  // A fixed id in place of the one from newSchema lets later calls find the schema again.
  schema.id = id;
  return schema;
}

// HK1.Pumpe becomes HK1.Pumpe.Run, HK1.Pumpe.SP and HK1.Pumpe.PV; without fault the component's
// faultTag stays as it was.
void bind(SchemaComponent& component, const QString& prefix, bool fault = false) {
  component.opTag = prefix + QStringLiteral(".Run");
  if (fault) component.faultTag = prefix + QStringLiteral(".Fault");
  component.setpointTag = prefix + QStringLiteral(".SP");
  component.actualTag = prefix + QStringLiteral(".PV");
}

// The ventilation's supply and extract fans run, its outdoor air damper reports a fault; the
// heating circuit's pump runs.
int schemaPositionOf(AppContext* ctx, const QString& id) {
  // Callers must pass an id seeded below: an unknown one would add the set again and still not be
  // found.
  const qsizetype index = ctx->settings->schemas().indexOf(id);
  if (index >= 0) return int(index);
  PlantSchema ventilation =
      seeded(kVentilationId, QStringLiteral("RLT 01 Halle Nord"), QStringLiteral("Lüftung"));
  // The indexes rely on the component order newSchema gives this type; it needs at least seven
  // components here and two for the heating circuit.
  bind(ventilation.components[0], QStringLiteral("RLT01.AUL_Klappe"), true);
  bind(ventilation.components[4], QStringLiteral("RLT01.ZUL_Vent"));
  bind(ventilation.components[6], QStringLiteral("RLT01.ABL_Vent"));
  PlantSchema heating =
      seeded(kHeatingId, QStringLiteral("Heizkreis Verwaltung"), QStringLiteral("Heizkreis"));
  bind(heating.components[1], QStringLiteral("HK1.Pumpe"));
  ctx->settings->schemas().add(ventilation);
  ctx->settings->schemas().add(heating);
  ctx->settings->schemas().add(schema::copyOf(ventilation));
  ctx->settings->schemas().add(
      seeded(QStringLiteral("sch_shots_other"), QString(), QStringLiteral("Sonstige")));
  return int(ctx->settings->schemas().indexOf(id));
}

}  // namespace

ScaffoldShell* schemaListShot(AppContext* ctx) {
  // Called for its seeding alone; the position is not needed.
  schemaPositionOf(ctx, kVentilationId);
  return new SchemasScreen(ctx);
}

ScaffoldShell* schemaVentilationShot(AppContext* ctx) {
  return new SchemaEditorScreen(ctx, schemaPositionOf(ctx, kVentilationId));
}

ScaffoldShell* schemaHeatingShot(AppContext* ctx) {
  return new SchemaEditorScreen(ctx, schemaPositionOf(ctx, kHeatingId));
}

QWidget* schemaComponentDialogShot(AppContext* ctx, QWidget* parent) {
  const int position = schemaPositionOf(ctx, kVentilationId);
  const PlantSchema ventilation = ctx->settings->schemas()[position];
  // As the editor opens it: to edit for programmers, to read for technicians.
  const auto mode =
      ctx->auth->isProgrammer() ? SchemaComponentDialog::Mode::editing : SchemaComponentDialog::Mode::viewing;
  // Component 4 is the fan bound to RLT01.ZUL_Vent above.
  return new SchemaComponentDialog(ventilation.components[4], ctx->tags, mode, parent);
}

}  // namespace velmora
