/*
 * Holds a working copy of one schema, taken from the settings store at construction, and lets the
 * canvas and two dialogs change it. Adding, editing, removing and restoring a component share one
 * order: change the copy, hand its components to the canvas, then save. The dialogs do not block;
 * they report through signals, so a result is applied later, to the copy as it then stands. The
 * right to edit is asked of the auth service at each use instead of being remembered.
 */
#include "ui/screens/schemas/schema_editor_screen.h"

#include "core/auth/auth_service.h"
#include "core/schemas/plant_templates.h"
#include "core/store/settings_service.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/screens/schemas/schema_canvas.h"
#include "ui/screens/schemas/schema_component_dialog.h"
#include "ui/screens/schemas/schema_name_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

SchemaEditorScreen::SchemaEditorScreen(AppContext* ctx, int position, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_add(addActionButton(QStringLiteral("add"))),
      m_rename(addActionButton(QStringLiteral("edit"))),
      m_stack(new QStackedWidget),
      m_missing(new QLabel(QStringLiteral("—"))),
      m_canvas(new SchemaCanvas) {
  // A position outside the list leaves m_schema empty. The stack then shows the dash instead of
  // the canvas, and the editing methods return early.
  const QList<PlantSchema> schemas = ctx->settings->schemas();
  if (position >= 0 && position < schemas.size()) m_schema = schemas[position];

  m_add->setObjectName(QStringLiteral("addComponentButton"));
  connect(m_add, &QToolButton::clicked, this, &SchemaEditorScreen::addComponent);
  m_rename->setObjectName(QStringLiteral("renameButton"));
  connect(m_rename, &QToolButton::clicked, this, &SchemaEditorScreen::openRename);

  m_missing->setObjectName(QStringLiteral("missingText"));
  m_missing->setAlignment(Qt::AlignCenter);
  m_stack->addWidget(m_missing);
  m_stack->addWidget(m_canvas);
  // The cast gives both branches one type: a canvas pointer and a label pointer have no common
  // type that the conditional operator could choose by itself.
  m_stack->setCurrentWidget(m_schema ? static_cast<QWidget*>(m_canvas) : m_missing);
  bodyLayout()->addWidget(m_stack, 1);
  if (m_schema) m_canvas->setComponents(m_schema->components);

  connect(m_canvas, &SchemaCanvas::tapped, this, [this](int index) { openComponent(index); });
  // While a tile moves, only the copy follows. The store is written once, by the dragFinished
  // connection below, not for each step of the drag.
  connect(m_canvas, &SchemaCanvas::moved, this, [this](int index, double x, double y) {
    if (!m_schema || index >= m_schema->components.size()) return;
    m_schema->components[index].x = x;
    m_schema->components[index].y = y;
  });
  connect(m_canvas, &SchemaCanvas::dragFinished, this, &SchemaEditorScreen::save);
  connect(ctx->auth, &AuthService::changed, this, &SchemaEditorScreen::refresh);
  retranslate();
}

bool SchemaEditorScreen::isProgrammer() const {
  return context()->auth->isProgrammer();
}

void SchemaEditorScreen::retranslate() {
  m_add->setToolTip(tr("Add component"));
  m_rename->setToolTip(tr("Schema name"));
  refresh();
}

void SchemaEditorScreen::refresh() {
  // Both values go in through a single arg call, so a schema name that itself contains "%2" is not
  // taken for a placeholder.
  setTitle(m_schema ? QStringLiteral("%1 (%2)").arg(m_schema->name, PlantTemplates::typeLabel(m_schema->type))
                    : QStringLiteral("—"));
  const bool editable = m_schema && isProgrammer();
  for (QToolButton* button : {m_add, m_rename}) button->setVisible(editable);
  m_canvas->setEditable(editable);
}

// Reads m_schema without testing it, so callers must have made sure that a schema is there.
void SchemaEditorScreen::showComponents() {
  m_canvas->setComponents(m_schema->components);
}

void SchemaEditorScreen::save() {
  if (!m_schema || !isProgrammer()) return;
  // Found by id right before the write, so a list changed meanwhile never gets the wrong schema;
  // one removed meanwhile gets nothing, and the editor says so instead of showing it further.
  if (!context()->settings->schemas().update(*m_schema))
    leaveSaying(tr("This schema no longer exists: the change was not saved."));
}

SchemaComponentDialog* SchemaEditorScreen::openComponent(int index, bool adding) {
  if (!m_schema || index < 0 || index >= m_schema->components.size()) return nullptr;
  using Mode = SchemaComponentDialog::Mode;
  // The missing right outweighs `adding`: a user who is no programmer gets the viewing mode either
  // way. The mode is fixed for as long as the dialog is open.
  const Mode mode = !isProgrammer() ? Mode::viewing : adding ? Mode::adding : Mode::editing;
  auto* dialog = new SchemaComponentDialog(m_schema->components[index], context()->tags, mode, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Runs while the dialog still exists, since delete-on-close defers the deletion; that is why the
  // form can be read here. Cancel matches neither branch and changes nothing.
  connect(dialog, &QDialog::finished, this, [this, dialog, index, mode](int result) {
    if (mode == Mode::viewing) return;
    if (result == QDialog::Accepted)
      saveComponent(index, dialog->form());
    else if (result == SchemaComponentDialog::kDeleted)
      removeComponent(index);
  });
  dialog->open();
  return dialog;
}

void SchemaEditorScreen::addComponent() {
  if (!m_schema || !isProgrammer()) return;
  // The new component is stored before its dialog opens, so cancelling that dialog keeps it with
  // its initial values. With three components present, the new one gets index 3, which is size 4
  // minus 1.
  m_schema->components.append(schema::newComponent());
  showComponents();
  save();
  openComponent(int(m_schema->components.size()) - 1, true);
}

void SchemaEditorScreen::saveComponent(int index, const schema::ComponentForm& form) {
  if (!m_schema || index < 0 || index >= m_schema->components.size()) return;
  m_schema->components[index] = form.applyTo(m_schema->components[index]);
  showComponents();
  save();
}

void SchemaEditorScreen::removeComponent(int index) {
  if (!m_schema || index < 0 || index >= m_schema->components.size()) return;
  // The removed component is kept by value because the undo callback may run much later, when the
  // copy no longer holds it.
  const SchemaComponent removed = m_schema->components.takeAt(index);
  showComponents();
  save();
  // Put back by its id, where it stood, while this editor still shows the schema.
  context()->navigator->offerUndo(deletedText(),
                                  [editor = QPointer<SchemaEditorScreen>(this), index, removed] {
                                    if (editor) editor->restoreComponent(index, removed);
                                  });
}

void SchemaEditorScreen::restoreComponent(int index, const SchemaComponent& component) {
  if (!m_schema) return;
  // A component whose id is already present is not inserted again, so a repeated undo cannot
  // duplicate it.
  for (const SchemaComponent& present : std::as_const(m_schema->components))
    if (present.id == component.id) return;
  // The list may have shrunk since the removal. A component taken from index 4 goes to the end, at
  // 3, if only three are left.
  m_schema->components.insert(std::clamp<qsizetype>(index, 0, m_schema->components.size()), component);
  showComponents();
  save();
}

SchemaNameDialog* SchemaEditorScreen::openRename() {
  if (!m_schema || !isProgrammer()) return nullptr;
  auto* dialog = new SchemaNameDialog(tr("Schema name"), m_schema->name, m_schema->type, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] { rename(dialog->name(), dialog->type()); });
  dialog->open();
  return dialog;
}

void SchemaEditorScreen::rename(const QString& name, const QString& type) {
  if (!m_schema) return;
  m_schema->name = name.trimmed();
  m_schema->type = type;
  refresh();
  save();
}

}  // namespace velmora
