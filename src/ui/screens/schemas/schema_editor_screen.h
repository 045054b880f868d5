#pragma once

#include "core/model/documents.h"
#include "core/schemas/schema_rules.h"
#include "ui/frame/scaffold_shell.h"

#include <optional>

class QLabel;
class QStackedWidget;

namespace velmora {

class SchemaCanvas;
class SchemaComponentDialog;
class SchemaNameDialog;

// One HVAC plant schema as a canvas of component tiles. Programmers add components, move them by
// dragging, edit and delete them in the component dialog, and rename the schema or change its
// plant type; technicians only look. The editor takes its copy of the schema from the store once,
// changes that copy and writes it back after every change (a drag when it ends).
class SchemaEditorScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  // position: where the schema stands in the project's schema list.
  SchemaEditorScreen(AppContext* ctx, int position, QWidget* parent = nullptr);

  // The editor's copy; nothing when the position named no schema.
  const std::optional<PlantSchema>& schema() const { return m_schema; }
  SchemaCanvas* canvas() const { return m_canvas; }
  QLabel* missingLabel() const { return m_missing; }
  QToolButton* addButton() const { return m_add; }
  QToolButton* renameButton() const { return m_rename; }

  // The component's dialog: to edit it for programmers (titled for a new one when `adding`), to
  // read its bindings for everyone else.
  SchemaComponentDialog* openComponent(int index, bool adding = false);
  SchemaNameDialog* openRename();
  void addComponent();
  void saveComponent(int index, const schema::ComponentForm& form);
  // Removes the component at once and offers "Undo", which puts it back where it stood.
  void removeComponent(int index);
  void rename(const QString& name, const QString& type);
  // Writes the editor's copy over the stored schema.
  void save();

 protected:
  void retranslate() override;

 private:
  bool isProgrammer() const;
  void refresh();
  void showComponents();
  void restoreComponent(int index, const SchemaComponent& component);

  std::optional<PlantSchema> m_schema;
  QToolButton* m_add;
  QToolButton* m_rename;
  QStackedWidget* m_stack;
  QLabel* m_missing;
  SchemaCanvas* m_canvas;
};

}  // namespace velmora
