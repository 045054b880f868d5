#pragma once

// A whole application on a temporary store, for UI and end-to-end tests.

#include "app/application.h"
#include "core/audit/action_logger.h"
#include "core/auth/auth_service.h"
#include "core/plc/eip_service.h"
#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"
#include "support/await.h"
#include "support/qt_printers.h"
#include "ui/frame/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace velmora::testing {

inline const char* const kAdminPassword = "admin-pass-1";
inline const char* const kMonteurPassword = "monteur-pass-1";

class AppFixture {
 public:
  // With setPasswords false the first start generates the initial passwords.
  explicit AppFixture(bool setPasswords = true) {
    // Stored secrets need no protection from guessing here; cheap digests keep the suite fast.
    qputenv("VELMORA_DIGEST_ITERATIONS", "1000");
    if (setPasswords) {
      qputenv("VELMORA_ADMIN_PASSWORD", kAdminPassword);
      qputenv("VELMORA_MONTEUR_PASSWORD", kMonteurPassword);
    } else {
      qunsetenv("VELMORA_ADMIN_PASSWORD");
      qunsetenv("VELMORA_MONTEUR_PASSWORD");
    }
    start();
  }

  QString storePath() const { return QDir(m_dir.path()).filePath(QStringLiteral("store.sqlite3")); }
  AppContext* ctx() { return m_app->context(); }
  MainWindow* window() { return m_app->window(); }

  // Ends the application (flushing the store) and starts it again on the same store, after
  // whatever is to be done to the store file in between.
  void restart(const std::function<void(const QString& storePath)>& meanwhile = {}) {
    m_app.reset();
    if (meanwhile) meanwhile(storePath());
    start();
  }

  // Closes the window and saves, as at the end of the program; false when changes were not saved.
  bool close() { return m_app->close(); }

  void signIn(const QString& name = QStringLiteral("admin")) {
    await(ctx()->auth->login(name, name == QLatin1String("admin") ? QString::fromLatin1(kAdminPassword)
                                                                  : QString::fromLatin1(kMonteurPassword)));
  }

  // Pushes the screen onto the shown window and waits until it is on screen with its layout done.
  template <typename Screen>
  Screen* show(Screen* screen) {
    window()->show();
    window()->push(screen);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window()));
    EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->isVisible(); }));
    QCoreApplication::sendPostedEvents();
    return screen;
  }

  // Waits until the connection's worker has answered everything asked of it before, by a read of
  // the tag that it answers in order, and until the answers' continuations have run: the barrier
  // for a check that something did not happen.
  void awaitWorker(const PlcTagRef& tag) {
    await(ctx()->eip->readBatch({tag}, PlcRoute::worker));
    QCoreApplication::sendPostedEvents();
  }

  // Connects to 127.0.0.1 on a port of the fixture's own that accepts, which is all the connect
  // probe needs; tags then go to whichever library VELMORA_PLCTAG_LIB names. False when no
  // connection came within 6 s.
  bool connectToLoopback() {
    if (!m_probePort.isListening() && !m_probePort.listen(QHostAddress::LocalHost, 0)) return false;
    ctx()->eip->connectTo({QStringLiteral("127.0.0.1"), 0, m_probePort.serverPort()});
    return QTest::qWaitFor([this] { return ctx()->eip->connected(); }, 6000);
  }

 private:
  // Waits for the stored lists, as a user would see them on the first screen.
  void start() {
    m_app = std::make_unique<Application>(storePath());
    awaitLoaded(*ctx()->settings);
    awaitLoaded(*ctx()->actionLog);
  }

  QTemporaryDir m_dir;
  QTcpServer m_probePort;
  std::unique_ptr<Application> m_app;
};

}  // namespace velmora::testing
