/*
 * Checks a search field that remembers its text in the key-value store. A small holder loads a
 * filter store, builds the field on it and collects the texts the field reports. The tests fill
 * the store before that, then show the field, and the first one also types and clears, comparing
 * the reports with what the store holds.
 */
#include "ui/widgets/persistent_filter_field.h"
#include "ui/theme/theme.h"

#include "core/store/filter_store.h"
#include "core/store/key_value_store.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace velmora;

namespace {

struct Field {
  explicit Field(KeyValueStore* store) {
    filters.load(store);
    field = std::make_unique<PersistentFilterField>(&filters, "faults.search",
                                                    [this](const QString& text) { reported.append(text); });
    editor = field->findChild<QLineEdit*>();
    clear = field->findChild<QToolButton*>("clear");
  }
  FilterStore filters;
  QStringList reported;
  // Declared after filters and reported, which it uses, so it is destroyed before them.
  std::unique_ptr<PersistentFilterField> field;
  QLineEdit* editor = nullptr;
  QToolButton* clear = nullptr;
};

}  // namespace

TEST(PersistentFilterField, RestoresReportsStoresAndClears) {
  QTemporaryDir dir;
  KeyValueStore store(dir.filePath("store.sqlite3"));
  store.setString("flt.faults.search", "Pumpe");
  Field f(&store);
  ASSERT_TRUE(f.editor && f.clear);
  EXPECT_EQ(f.editor->text(), "Pumpe");
  EXPECT_EQ(f.clear->toolTip(), "Clear");  // no translator here: the source text
  // 18 pixels at the current text scale (other tests in this program may have applied one).
  EXPECT_EQ(f.clear->iconSize(), QSize(theme::px(18), theme::px(18)));
  EXPECT_TRUE(f.reported.isEmpty());

  f.field->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !f.reported.isEmpty(); }));
  EXPECT_EQ(f.reported, QStringList{"Pumpe"});
  EXPECT_TRUE(f.clear->isVisible());

  QTest::keyClicks(f.editor, "2");
  EXPECT_EQ(f.reported.last(), "Pumpe2");
  EXPECT_EQ(store.getString("flt.faults.search"), "Pumpe2");

  QTest::mouseClick(f.clear, Qt::LeftButton);
  EXPECT_EQ(f.editor->text(), "");
  EXPECT_EQ(f.reported.last(), "");
  // Clearing removes the key; no empty text is stored under it.
  EXPECT_FALSE(store.contains("flt.faults.search"));
  EXPECT_FALSE(f.clear->isVisible());
  f.field->hide();
  f.field->show();
  QCoreApplication::sendPostedEvents();  // where the first showing reports
  // Pumpe, Pumpe2 and the empty text make three; a second report on showing again would make four.
  EXPECT_EQ(f.reported.size(), 3);  // reported once, on the first showing only
}

TEST(PersistentFilterField, StartsEmptyWithoutATextToRestore) {
  QTemporaryDir dir;
  KeyValueStore store(dir.filePath("store.sqlite3"));
  store.setInt("flt.faults.search", 5);
  Field f(&store);
  f.field->show();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(f.editor->text(), "");
  EXPECT_TRUE(f.reported.isEmpty());
  EXPECT_FALSE(f.clear->isVisible());
  // The number under the key is not taken as text, and the key is left in place.
  EXPECT_TRUE(store.contains("flt.faults.search"));
}
