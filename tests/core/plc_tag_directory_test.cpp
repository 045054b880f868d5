#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include "core/plc/eip_service.h"
#include "core/plc/lib_plctag.h"
#include "core/plc/tag_directory.h"
#include "support/await.h"

using namespace velmora;

namespace {

// A controller with structures (nested), arrays (one longer than the names offered) and a
// program-scope tag, behind a loopback listener.
class TagDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString tags = m_dir.filePath(QStringLiteral("browser_tags.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_FIXTURES "/plc/browser_tags.json"), tags));
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
    ASSERT_TRUE(LibPlcTag::shared().lib);
    ASSERT_TRUE(m_listener.listen(QHostAddress::LocalHost, 0));
  }

  void connect() {
    ASSERT_TRUE(velmora::testing::await(eip.connectTo({"127.0.0.1", 0, m_listener.serverPort()})));
  }

  QTemporaryDir m_dir;
  QTcpServer m_listener;
  EipService eip{EipServiceOptions{.useWorker = false}};
  TagDirectory directory{&eip};
};

}  // namespace

TEST_F(TagDirectoryTest, OffersTagsMembersAndElementsOfTheConnectedController) {
  EXPECT_EQ(directory.knows(QStringLiteral("Level")), std::nullopt);  // nothing is called missing on a guess
  QSignalSpy changed(&directory, &TagDirectory::changed);
  connect();
  WAIT_TRUE(directory.loaded());
  EXPECT_EQ(changed.count(), 1);

  const QStringList& names = directory.names();
  for (const char* name : {"Level", "Counts[9]", "Line1", "Line1.Count", "Line1.Drive.Speed",
                           "Line1.Drive.Hours[3]", "Big[511]", "Program:MainProgram.Step"})
    EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
  EXPECT_FALSE(names.contains(QStringLiteral("Big[512]")));  // a long array offers its first elements
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  }));

  // Known: anything the listing allows, also past the offered elements and without regard to case.
  for (const char* address : {"level", "Big[1999]", "Line1.Drive.Hours[2]", "Program:MainProgram.Step"})
    EXPECT_EQ(directory.knows(QLatin1String(address)), true) << address;
  for (const char* address :
       {"Levle", "Line1.Nope", "Counts[10]", "Counts[-1]", "Counts[1,2]", "Program:Other.Step"})
    EXPECT_EQ(directory.knows(QLatin1String(address)), false) << address;

  eip.disconnect();
  EXPECT_EQ(changed.count(), 2);
  EXPECT_TRUE(directory.names().isEmpty());
  EXPECT_EQ(directory.knows(QStringLiteral("Levle")), std::nullopt);

  connect();  // read again for the next connection
  WAIT_TRUE(directory.loaded());
  EXPECT_TRUE(directory.names().contains(QStringLiteral("Line1.Drive.Run")));
}
