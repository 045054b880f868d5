// The plan document stores: copies and keys per namespace, the current document across a
// restart, marks kept per file name and undone by identity, a failed copy that changes nothing,
// and stored marks of which only the unreadable ones are left out.

#include "core/plans/plan_service.h"
#include "core/store/key_value_store.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velmora;
using velmora::testing::await;

namespace {

PlanAnnotation line(double x) {
  PlanAnnotation a;
  a.type = QStringLiteral("line");
  a.x1 = x;
  a.y1 = 0.1;
  a.x2 = 0.5;
  a.y2 = 0.5;
  return a;
}

class PlanServiceTest : public ::testing::Test {
 protected:
  QString source(const QString& name, const QByteArray& bytes = "%PDF-1.4 a") {
    QDir().mkpath(m_dir.filePath(QStringLiteral("picked")));
    const QString path = m_dir.filePath(QStringLiteral("picked/") + name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QString documents() const { return m_dir.filePath(QStringLiteral("Documents")); }
  QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  KeyValueStore m_store{m_dir.filePath(QStringLiteral("store.sqlite3"))};
};

}  // namespace

TEST_F(PlanServiceTest, EachNamespaceCopiesAndStoresUnderItsOwnNames) {
  PlanService plans(&m_store, QStringLiteral("plan"), documents());
  SchemaService schemas(&m_store, documents());
  plans.load();
  schemas.load();
  EXPECT_EQ(await(schemas.setPdf(source(QStringLiteral("plan.pdf")))), QString());
  const QString copy = QDir(documents()).filePath(QStringLiteral("schema_plan.pdf"));
  EXPECT_EQ(schemas.currentDocument(), copy);
  EXPECT_EQ(contents(copy), "%PDF-1.4 a");
  EXPECT_EQ(m_store.getString("schema_pdf_docs"), QStringLiteral("[\"%1\"]").arg(copy));
  EXPECT_EQ(m_store.getString("schema_pdf_path"), copy);
  schemas.add(2, line(0.2));
  EXPECT_TRUE(m_store.contains("schema_ann_schema_plan.pdf"));
  EXPECT_EQ(
      m_store.getString("schema_ann_schema_plan.pdf"),
      QStringLiteral(R"({"2":[{"t":"line","a":0.2,"b":0.1,"c":0.5,"d":0.5,"col":4294907716,"x":""}]})"));
  // The plan store saw none of it.
  plans.load();
  EXPECT_TRUE(plans.documents().isEmpty());
  EXPECT_EQ(plans.currentDocument(), QString());
  EXPECT_FALSE(m_store.contains("plan_pdf_path"));
  EXPECT_EQ(planDocumentLabel(copy), "plan.pdf");
  EXPECT_EQ(planDocumentLabel(QStringLiteral("C:\\Users\\x\\Documents\\plan_Verteiler.pdf")),
            "Verteiler.pdf");
  EXPECT_EQ(planDocumentLabel(QStringLiteral("/d/plan_schema_x.pdf")), "schema_x.pdf");  // once only
}

TEST_F(PlanServiceTest, TheSameFileTwiceIsOneDocumentAndMarksFollowTheFileName) {
  PlanService plans(&m_store, QStringLiteral("plan"), documents());
  plans.load();
  const QString picked = source(QStringLiteral("Verteiler.pdf"));
  await(plans.setPdf(picked));
  plans.add(1, line(0.3));
  await(plans.setPdf(picked));
  EXPECT_EQ(plans.documents().size(), 1);
  ASSERT_EQ(plans.marksOn(1).size(), 1);

  // Removed while the only one: nothing current and the path key gone; added again, its marks
  // come back; a restart finds it current with them.
  plans.removeDocument(plans.currentDocument());
  EXPECT_EQ(plans.currentDocument(), QString());
  EXPECT_FALSE(m_store.contains("plan_pdf_path"));
  EXPECT_TRUE(plans.annotations().isEmpty());
  await(plans.setPdf(picked));
  EXPECT_EQ(plans.marksOn(1).size(), 1);
  PlanService restarted(&m_store, QStringLiteral("plan"), documents());
  restarted.load();
  EXPECT_EQ(restarted.currentDocument(), plans.currentDocument());
  EXPECT_EQ(restarted.marksOn(1).first().annotation, line(0.3));

  // A current document whose file went away is current no more, but stays registered.
  QFile::remove(plans.currentDocument());
  restarted.load();
  EXPECT_EQ(restarted.currentDocument(), QString());
  EXPECT_EQ(restarted.documents().size(), 1);
}

TEST_F(PlanServiceTest, UndoAndRemovalFindTheVeryMarkNotAnEqualCopy) {
  PlanService plans(&m_store, QStringLiteral("plan"), documents());
  plans.load();
  await(plans.setPdf(source(QStringLiteral("a.pdf"))));
  plans.add(1, line(0.1));
  plans.add(1, line(0.1));  // equal to the first
  plans.removeAt(1, 0);     // the first one
  ASSERT_TRUE(plans.canUndo());
  plans.undo();  // the second one, still there
  EXPECT_TRUE(plans.marksOn(1).isEmpty());
  EXPECT_FALSE(plans.canUndo());

  // Removing the latest skips undo to the one before it.
  plans.add(1, line(0.1));
  plans.add(3, line(0.2));
  plans.removeAt(3, 0);
  plans.undo();
  EXPECT_TRUE(plans.marksOn(1).isEmpty());
  plans.removeAt(3, 5);  // outside: nothing
  plans.removeAt(9, 0);

  // Opening a document empties the undo list.
  plans.add(2, line(0.4));
  await(plans.setPdf(source(QStringLiteral("b.pdf"))));
  EXPECT_FALSE(plans.canUndo());
  plans.switchTo(QDir(documents()).filePath(QStringLiteral("plan_a.pdf")));
  EXPECT_FALSE(plans.canUndo());
  plans.undo();
  EXPECT_EQ(plans.marksOn(2).size(), 1);
  plans.clearAll();
  EXPECT_TRUE(plans.annotations().isEmpty());
  EXPECT_EQ(m_store.getString("plan_ann_plan_a.pdf"), QStringLiteral("{}"));
}

TEST_F(PlanServiceTest, AFailedCopyChangesNothing) {
  PlanService plans(&m_store, QStringLiteral("plan"), documents());
  plans.load();
  await(plans.setPdf(source(QStringLiteral("Verteiler.pdf"), "%PDF old")));
  const QString copy = plans.currentDocument();
  await(plans.setPdf(source(QStringLiteral("other.pdf"))));
  const QString other = plans.currentDocument();
  // A source that cannot be read: the old copy of that name stays whole, nothing else moves.
  const QString error = await(plans.setPdf(m_dir.filePath(QStringLiteral("gone/Verteiler.pdf"))));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(contents(copy), "%PDF old");
  EXPECT_EQ(plans.currentDocument(), other);
  EXPECT_EQ(plans.documents(), QStringList({copy, other}));
  EXPECT_EQ(QDir(documents()).entryList(QDir::Files, QDir::Name),
            QStringList({"plan_Verteiler.pdf", "plan_other.pdf"}));
}

TEST_F(PlanServiceTest, UnreadableStoredMarksAreLeftOutOneByOne) {
  m_store.setString("plan_ann_plan_a.pdf",
                    QStringLiteral(R"({"1":[{"t":"rect","a":0.1,"b":0.1,"c":0.2,"d":0.2},)"
                                   R"({"t":"line","a":"left","b":0,"c":1,"d":1},)"
                                   R"({"t":"text","a":0.5,"b":0.5,"c":0.5,"d":0.5,"x":"M1"}],)"
                                   R"("zwei":[{"t":"line","a":0,"b":0,"c":1,"d":1}],)"
                                   R"("3":[{"t":"symbol","a":0.3,"b":0.3,"c":0.3,"d":0.3,"x":"pump"}]})"));
  PlanService plans(&m_store, QStringLiteral("plan"), documents());
  plans.load();
  await(plans.setPdf(source(QStringLiteral("a.pdf"))));
  EXPECT_EQ(plans.marksOn(1).size(), 2);
  EXPECT_EQ(plans.marksOn(1)[1].annotation.text, "M1");
  EXPECT_EQ(plans.marksOn(3).size(), 1);
  EXPECT_EQ(plans.unreadableMarks(), 2);
}
