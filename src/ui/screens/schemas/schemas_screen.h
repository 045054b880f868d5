#pragma once

#include "core/model/documents.h"
#include "ui/frame/scaffold_shell.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace velmora {

class EmptyState;

class PersistentFilterField;
class SchemaNameDialog;
class TapRow;

// The project's HVAC plant schemas, one card each, filtered by name or plant type. Tapping a card
// opens the schema editor; programmers also add schemas seeded from their plant type's template,
// copy and delete them. Cards find their schema by id when used.
class SchemasScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit SchemasScreen(AppContext* ctx, QWidget* parent = nullptr);

  QToolButton* addButton() const { return m_add; }
  PersistentFilterField* filterField() const { return m_filter; }
  EmptyState* emptyLabel() const { return m_empty; }
  // The shown cards and the ids of their schemas, top to bottom.
  QList<TapRow*> cards() const;
  QStringList shownIds() const;

  void setFilterText(const QString& text);
  SchemaNameDialog* openAdd();
  void add(const QString& name, const QString& type);
  void copySchema(const QString& id);
  void deleteSchema(const QString& id);
  void openSchema(const QString& id);

 protected:
  void retranslate() override;

 private:
  struct Card {
    TapRow* row = nullptr;
    QString id;
  };

  void refresh();
  void append(const PlantSchema& schema);
  Card makeCard(const PlantSchema& schema, bool programmer);
  bool isProgrammer() const;
  bool english() const;

  QToolButton* m_add;
  PersistentFilterField* m_filter;
  EmptyState* m_empty;
  QVBoxLayout* m_cardsLayout;
  QList<Card> m_cards;
  QString m_filterText;
};

}  // namespace velmora
