#pragma once

#include "core/model/documents.h"
#include "ui/cards/card_list_screen.h"

namespace velmora {

class SchemaNameDialog;

// The project's HVAC plant schemas, one card each, filtered by name or plant type. Tapping a card
// opens the schema editor; programmers also add schemas seeded from their plant type's template,
// copy and delete them. Cards find their schema by id when used.
class SchemasScreen : public CardListScreen {
  Q_OBJECT
 public:
  explicit SchemasScreen(AppContext* ctx, QWidget* parent = nullptr);

  // The ids of the shown cards' schemas, top to bottom.
  QStringList shownIds() const;

  SchemaNameDialog* openAdd();
  void add(const QString& name, const QString& type);
  void copySchema(const QString& id);
  void deleteSchema(const QString& id);
  void openSchema(const QString& id);

 protected:
  void retranslate() override;

 private:
  int recordCount() const override;
  bool matches(int position, const QString& filter) const override;
  ListCard* makeCard(int position, bool editable) override;
  void append(const PlantSchema& schema);
};

}  // namespace velmora
