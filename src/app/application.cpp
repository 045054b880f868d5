#include "app/application.h"

#include "core/audit/action_logger.h"
#include "core/auth/auth_service.h"
#include "core/faults/fault_monitor.h"
#include "core/graphs/data_logger.h"
#include "core/logging/background_logger.h"
#include "core/plans/plan_service.h"
#include "core/plc/eip_service.h"
#include "core/plc/tag_directory.h"
#include "core/store/filter_store.h"
#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"
#include "ui/frame/main_window.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/login/login_screen.h"
#include "ui/theme/icons.h"

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace velmora {

Application::Application(const QString& storePath, QObject* parent) : QObject(parent) {
  Icons::load();
  // Installed before the window installs a language's catalogue, which is then asked first.
  if (m_pluralForms.load(QStringLiteral("velmora_en"), QStringLiteral(":/i18n")))
    QCoreApplication::installTranslator(&m_pluralForms);
  m_store = std::make_unique<KeyValueStore>(storePath);
  if (!m_store->openError().isEmpty())
    std::fprintf(stderr,
                 "Velmora: the project file %s cannot be read (%s). It is left as it is; Velmora starts "
                 "with an empty project and saves nothing until the file is kept aside.\n",
                 qPrintable(QDir::toNativeSeparators(storePath)), qPrintable(m_store->openError()));
  else if (!m_store->writeError().isEmpty())
    std::fprintf(stderr,
                 "Velmora: the project file %s cannot be written: %s. Changes are kept in memory and tried "
                 "again until they can be saved.\n",
                 qPrintable(QDir::toNativeSeparators(storePath)), qPrintable(m_store->writeError()));
  m_filters = std::make_unique<FilterStore>();
  m_filters->load(m_store.get());
  m_settings = std::make_unique<SettingsService>(m_store.get());
  m_settings->load();
  m_auth = std::make_unique<AuthService>(m_store.get());
  m_auth->load();
  m_actionLog = std::make_unique<ActionLogger>(m_store.get());
  m_actionLog->load();
  // The PDF documents of the distribution plans and of the HVAC schemas, each in a namespace of
  // its own.
  m_plans = std::make_unique<PlanService>(m_store.get());
  m_plans->load();
  m_schemaDocuments = std::make_unique<SchemaService>(m_store.get());
  m_schemaDocuments->load();
  // Does nothing until a screen connects; runs with the stored background-cache period, the one
  // the settings screen shows.
  m_eip = std::make_unique<EipService>();
  m_eip->setAutoSyncMs(m_settings->autoSyncMs());
  // Stopped at every start; it keeps its tags and interval in the store.
  m_backgroundLogger = std::make_unique<BackgroundLogger>(m_eip.get(), m_store.get());
  m_backgroundLogger->load();
  m_ctx.store = m_store.get();
  m_ctx.filters = m_filters.get();
  m_ctx.settings = m_settings.get();
  m_ctx.auth = m_auth.get();
  m_ctx.actionLog = m_actionLog.get();
  m_ctx.plans = m_plans.get();
  m_ctx.schemaDocuments = m_schemaDocuments.get();
  m_ctx.eip = m_eip.get();
  m_tags = std::make_unique<TagDirectory>(m_eip.get());
  m_ctx.tags = m_tags.get();
  m_ctx.backgroundLogger = m_backgroundLogger.get();
  // Fault monitor: the home screen's faults tile needs it from the first screen on.
  m_faults = std::make_unique<FaultMonitor>(m_eip.get(), m_settings.get());
  m_ctx.faults = m_faults.get();
  // Starts empty and records only while a screen asks it to.
  m_dataLogger = std::make_unique<DataLogger>();
  m_ctx.dataLogger = m_dataLogger.get();
}

Application::~Application() {
  if (m_window)
    close();
  else
    m_store->flush();  // said already by close(), if it was called
  QCoreApplication::removeTranslator(&m_pluralForms);
}

bool Application::close() {
  m_window.reset();
  m_ctx.navigator = nullptr;
  if (m_store->flush()) return true;
  std::fprintf(stderr, "Velmora: changes could not be saved to %s: %s\n",
               qPrintable(QDir::toNativeSeparators(m_store->filePath())), qPrintable(m_store->lastError()));
  return false;
}

MainWindow* Application::window() {
  if (!m_window) {
    m_window = std::make_unique<MainWindow>(&m_ctx);
    m_ctx.navigator = m_window.get();
    connect(m_auth.get(), &AuthService::changed, m_window.get(), [this] { followSignIn(); });
    followSignIn();
  }
  return m_window.get();
}

void Application::followSignIn() {
  const bool signedIn = m_auth->currentUser().has_value();
  if (m_signedIn == signedIn) return;
  m_signedIn = signedIn;
  if (signedIn)
    m_window->replaceRoot(new HomeScreen(&m_ctx));
  else
    m_window->replaceRoot(new LoginScreen(&m_ctx));
}

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

}  // namespace

void quitOnTerminationSignals() {
  if (g_signalPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  // The handler only writes a byte; the event loop reads it and quits normally.
  auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
    notifier->setEnabled(false);
    char byte;
    [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
    // exit(), not quit(): a signal ends the program without asking the windows (no question about
    // unsaved changes that nobody is there to answer); the exit code says what was not saved.
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace velmora
