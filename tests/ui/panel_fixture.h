#pragma once

// A signed-in application on a fresh copy of the panels' simulated controller, for the panel
// screens' tests: Temp REAL 21.456, Count DINT 7, Flag BOOL 0, Small SINT 5, Level INT 100,
// Mode DINT 2, ModeReal REAL 2.00005, and Offline, a REAL that cannot be read.

#include "core/audit/action_logger.h"
#include "core/plc/eip_service.h"
#include "support/app_fixture.h"
#include "ui/frame/main_window.h"
#include "ui/frame/scaffold_shell.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmora::testing {

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy per test: the simulator keeps one controller per tag file, writes included.
    static int copies = 0;
    const QString tags = QDir(m_dir.path()).filePath(QStringLiteral("panel_tags_%1.json").arg(++copies));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_FIXTURES "/plc/panel_tags.json"), tags));
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
    m_app = std::make_unique<AppFixture>();
  }

  AppContext* ctx() { return m_app->ctx(); }
  AppFixture& app() { return *m_app; }

  // Signs in and shows the screen over the home screen.
  template <typename Screen>
  Screen* open(const QString& user = QStringLiteral("admin")) {
    m_app->signIn(user);
    m_app->window()->resize(1000, 900);
    m_app->window()->show();
    auto* screen = new Screen(ctx());
    m_app->window()->push(screen);
    return screen;
  }

  void connectLink() { ASSERT_TRUE(m_app->connectToLoopback()); }

  // The tag's value as the controller holds it now.
  std::optional<PlcValue> valueOf(const QString& tag, DataType type) {
    return await(ctx()->eip->read({tag, type}));
  }

  QStringList actions() const {
    QStringList names;
    for (const ActionEntry& entry : m_app->ctx()->actionLog->entries()) names.append(entry.action);
    return names;
  }

  QString message() { return m_app->window()->currentMessage(); }

  QTemporaryDir m_dir;
  std::unique_ptr<AppFixture> m_app;
};

}  // namespace velmora::testing
