/*
 * Checks that filter texts are kept in the key-value store under "flt." plus their id and survive
 * reopening it. load() ties the filters to a store and brings in its texts; from then on set()
 * writes through.
 */
#include "core/store/filter_store.h"

#include "core/store/key_value_store.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace velmora;

TEST(FilterStore, KeepsTextsPerIdUnderTheirKeys) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  {
    KeyValueStore store(path);
    store.setString("flt.faults.search", "Pumpe");
    store.setInt("flt.tags.search", 5);
    store.setString("other", "x");

    FilterStore filters;
    filters.set("early", "x");  // before loading only memory changes
    EXPECT_FALSE(store.contains("flt.early"));
    filters.load(&store);
    EXPECT_EQ(filters.get("faults.search"), "Pumpe");
    EXPECT_EQ(filters.get("tags.search"), "");  // a number is no filter text
    EXPECT_EQ(filters.get("other"), "");
    EXPECT_EQ(filters.get("early"), "x");

    filters.set("hmi.search", "Kessel");
    // An empty text removes the key, and get() gives "" for an id without one, so callers see no
    // difference.
    filters.set("faults.search", "");
    EXPECT_EQ(filters.get("faults.search"), "");
    EXPECT_FALSE(store.contains("flt.faults.search"));
    EXPECT_EQ(store.getString("flt.hmi.search"), "Kessel");
  }
  KeyValueStore store(path);
  FilterStore filters;
  filters.load(&store);
  EXPECT_EQ(filters.get("hmi.search"), "Kessel");
  EXPECT_EQ(filters.get("faults.search"), "");
}
