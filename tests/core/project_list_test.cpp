#include "core/store/project_list.h"

#include "core/model/plant.h"
#include "core/store/deferred_load.h"
#include "core/store/key_value_store.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace velmora;

namespace {

const QString kKey = QStringLiteral("faults");

Fault listedFault(const QString& id, const QString& label = {}) {
  Fault f;
  f.id = id;
  f.label = label;
  return f;
}

// Each record as its id followed by its label.
QStringList describe(const QList<Fault>& faults) {
  QStringList out;
  for (const Fault& f : faults) out.append(f.id + f.label);
  return out;
}

QStringList variableNames(const QList<SavedVariable>& vars) {
  QStringList out;
  for (const SavedVariable& v : vars) out.append(v.name);
  return out;
}

SavedVariable variable(const QString& name) {
  SavedVariable v;
  v.name = name;
  return v;
}

// Lists on one store file; a list made by load() reads what the store holds, as at a start.
class ProjectListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<KeyValueStore>(dir.filePath(QStringLiteral("store.sqlite3")));
  }

  // A list that has started loading and takes the stored records in when they come.
  template <typename T>
  std::unique_ptr<ProjectList<T>> load(const QString& key) {
    auto list = std::make_unique<ProjectList<T>>(store.get(), key);
    list->load(loader);
    QObject::connect(&loader, &DeferredLoad::loaded, list.get(), [l = list.get()] { l->takeIn(); });
    return list;
  }

  template <typename T>
  QList<T> stored(const QString& key) {
    const auto text = store->getUtf8(key);
    return text ? listFromJson<T>(Json::parse(text->cbegin(), text->cend()), key) : QList<T>();
  }

  QTemporaryDir dir;
  std::unique_ptr<KeyValueStore> store;
  DeferredLoad loader;
};

}  // namespace

TEST_F(ProjectListTest, OperationsChangeWriteAndAnnounceOnlyWhenTheyChangeSomething) {
  using Op = std::function<bool(ProjectList<Fault>&)>;
  const struct {
    const char* name;
    Op op;
    bool changes;
    QStringList after;
  } cases[] = {
      {"add", [](auto& l) { return l.add(listedFault("d")); }, true, {"a", "b", "c", "d"}},
      {"add many",
       [](auto& l) {
         return l.add({listedFault("d"), listedFault("e")});
       },
       true,
       {"a", "b", "c", "d", "e"}},
      {"add none", [](auto& l) { return l.add(QList<Fault>()); }, false, {"a", "b", "c"}},
      {"update by id", [](auto& l) { return l.update(listedFault("b", "2")); }, true, {"a", "b2", "c"}},
      {"update unknown id", [](auto& l) { return l.update(listedFault("x", "2")); }, false, {"a", "b", "c"}},
      {"update at", [](auto& l) { return l.updateAt(2, listedFault("c", "2")); }, true, {"a", "b", "c2"}},
      {"update past the end",
       [](auto& l) { return l.updateAt(3, listedFault("d")); },
       false,
       {"a", "b", "c"}},
      {"edit by id",
       [](auto& l) { return l.edit("a", [](Fault& f) { f.label = "2"; }); },
       true,
       {"a2", "b", "c"}},
      {"edit unknown id",
       [](auto& l) { return l.edit("x", [](Fault& f) { f.label = "2"; }); },
       false,
       {"a", "b", "c"}},
      {"remove by id", [](auto& l) { return l.remove("b"); }, true, {"a", "c"}},
      {"remove unknown id", [](auto& l) { return l.remove("x"); }, false, {"a", "b", "c"}},
      {"remove at", [](auto& l) { return l.removeAt(0); }, true, {"b", "c"}},
      {"remove before the start", [](auto& l) { return l.removeAt(-1); }, false, {"a", "b", "c"}},
      {"move down", [](auto& l) { return l.move(0, 2); }, true, {"b", "c", "a"}},
      {"move up", [](auto& l) { return l.move(2, 0); }, true, {"c", "a", "b"}},
      {"move in place", [](auto& l) { return l.move(1, 1); }, false, {"a", "b", "c"}},
      {"move past the end", [](auto& l) { return l.move(0, 3); }, false, {"a", "b", "c"}},
      {"replace all",
       [](auto& l) {
         l.replaceAll({listedFault("z")});
         return true;
       },
       true,
       {"z"}},
  };
  ProjectList<Fault> list(store.get(), kKey);
  for (const auto& c : cases) {
    list.replaceAll({listedFault("a"), listedFault("b"), listedFault("c")});
    const QString before = *store->getString(kKey);
    QSignalSpy spy(&list, &ProjectListBase::changed);
    EXPECT_EQ(c.op(list), c.changes) << c.name;
    EXPECT_EQ(spy.count(), c.changes ? 1 : 0) << c.name;
    EXPECT_EQ(describe(list), c.after) << c.name;
    EXPECT_EQ(describe(stored<Fault>(kKey)), c.after) << c.name;
    if (!c.changes) {
      EXPECT_EQ(*store->getString(kKey), before) << c.name;
    }
  }

  QSignalSpy spy(&list, &ProjectListBase::changed);
  list.clear();
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_FALSE(store->contains(kKey));
}

TEST_F(ProjectListTest, FindsRecordsByIdAndPositionsStayExactWhenIdsRepeat) {
  ProjectList<Fault> list(store.get(), kKey);
  // Old projects may hold two records with one id: a position still names exactly one of them.
  list.add({listedFault("a"), listedFault("dup", "1"), listedFault("dup", "2")});
  EXPECT_EQ(list.indexOf("dup"), 1);
  EXPECT_EQ(list.indexOf("x"), -1);
  EXPECT_EQ(list.find("a"), listedFault("a"));
  EXPECT_FALSE(list.find("x"));

  list.updateAt(2, listedFault("dup", "3"));
  EXPECT_EQ(describe(list), (QStringList{"a", "dup1", "dup3"}));
  list.removeAt(2);
  EXPECT_EQ(describe(list), (QStringList{"a", "dup1"}));
}

// Until the stored records are in, a list serves what is in memory and keeps every change; then
// the changes go on top of the stored records, in order, on screen and in the store alike.
TEST_F(ProjectListTest, ChangesBeforeTheStoredRecordsAreInGoOnTopOfThem) {
  ProjectList<Fault>(store.get(), kKey).add({listedFault("a"), listedFault("b")});
  ProjectList<SavedVariable>(store.get(), QStringLiteral("saved_vars")).add({variable("x"), variable("y")});

  auto faults = load<Fault>(kKey);
  auto vars = load<SavedVariable>(QStringLiteral("saved_vars"));
  QSignalSpy spy(faults.get(), &ProjectListBase::changed);
  EXPECT_TRUE(faults->isEmpty());
  faults->add(listedFault("c"));
  faults->updateAt(0, listedFault("c", "2"));  // "c" is first in memory, third once the stored ones are in
  faults->add(listedFault("d"));
  faults->removeAt(1);
  faults->edit("a", [](Fault& f) { f.label = "2"; });  // not in memory yet: nothing to change
  EXPECT_EQ(describe(*faults), (QStringList{"c2"}));
  // Records without an id are found again by value.
  vars->add(variable("z"));
  vars->removeAt(0);
  vars->add(variable("w"));
  EXPECT_EQ(spy.count(), 4);

  velmora::testing::awaitLoaded(loader);
  EXPECT_EQ(spy.count(), 5);
  EXPECT_EQ(describe(*faults), (QStringList{"a", "b", "c2"}));
  EXPECT_EQ(describe(stored<Fault>(kKey)), (QStringList{"a", "b", "c2"}));
  EXPECT_EQ(variableNames(*vars), (QStringList{"x", "y", "w"}));
  EXPECT_EQ(variableNames(stored<SavedVariable>(QStringLiteral("saved_vars"))), (QStringList{"x", "y", "w"}));
}

TEST_F(ProjectListTest, AChangeBeforeTheStoredRecordsAreInReachesTheDiskWhenTheProgramEndsFirst) {
  ProjectList<Fault>(store.get(), kKey).add({listedFault("a"), listedFault("b")});
  store->setString(QStringLiteral("ios"), QStringLiteral("not json"));
  {
    DeferredLoad early;
    ProjectList<Fault> faults(store.get(), kKey);
    ProjectList<IoPoint> ios(store.get(), QStringLiteral("ios"));
    faults.load(early);
    ios.load(early);
    faults.add(listedFault("c"));
    ios.add(IoPoint(QStringLiteral("io_1"), IoKind::digitalOut));  // replaces the unreadable text
  }  // ended before the event loop ever took the stored records in
  store.reset();
  store = std::make_unique<KeyValueStore>(dir.filePath(QStringLiteral("store.sqlite3")));
  EXPECT_EQ(describe(stored<Fault>(kKey)), (QStringList{"a", "b", "c"}));
  ASSERT_EQ(stored<IoPoint>(QStringLiteral("ios")).size(), 1);

  // Unreadable and unchanged: the list starts empty and says so; the text stays.
  store->setString(QStringLiteral("ios"), QStringLiteral("not json"));
  auto ios = load<IoPoint>(QStringLiteral("ios"));
  velmora::testing::awaitLoaded(loader);
  EXPECT_TRUE(ios->isEmpty());
  EXPECT_TRUE(ios->isUnreadable());
  EXPECT_EQ(store->getString(QStringLiteral("ios")), QStringLiteral("not json"));
}
