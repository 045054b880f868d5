// velmora-shots OUTDIR [WIDTHxHEIGHT]: renders every built screen offscreen, in German and English,
// for a signed-in programmer and technician, with a small fixture project, into
// {screen}_{role}_{language}.png, in a window of the given size (1280x820 without one).

#include "app/application.h"
#include "core/audit/action_logger.h"
#include "core/auth/auth_service.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "shot_list.h"
#include "ui/frame/main_window.h"
#include "ui/frame/scaffold_shell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>

#include <cstdio>

using namespace velmora;

namespace {

void settle(int ms = 50) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  } while (clock.elapsed() < ms);
}

// velmora-plcsim with the demo plant on 127.0.0.1 and a free port, so that the controller
// information screen gets an identity; gives the port, or 0 when it did not start.
quint16 startSimulator(QProcess& process) {
  process.setProgram(QStringLiteral(VELMORA_PLCSIM));
  process.setArguments({QStringLiteral("--tags"), QStringLiteral(VELMORA_DEMO_TAGS),
                        QStringLiteral("--address"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                        QStringLiteral("0")});
  process.start();
  if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000)) return 0;
  const auto match = QRegularExpression(QStringLiteral("ready on [0-9.]+:(\\d+)"))
                         .match(QString::fromUtf8(process.readLine()));
  return match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
}

template <typename T>
T waitFor(const QFuture<T>& future) {
  QFutureWatcher<T> watcher;
  watcher.setFuture(future);
  while (!watcher.isFinished()) settle(10);
  return future.result();
}

bool connectTo(AppContext* ctx, quint16 port) {
  const PlcConfig config{QStringLiteral("127.0.0.1"), 0, port};
  ctx->settings->setConfig(config);
  return waitFor(ctx->eip->connectTo(config));
}

void fillFixtureProject(Application& app) {
  AppContext* ctx = app.context();
  ctx->settings->setProjectName(QStringLiteral("Anlage Nord – Lüftung"));
  const PlcConfig lines[] = {{QStringLiteral("10.20.1.15"), 0, 44818},
                             {QStringLiteral("10.20.1.40"), 2, 44818}};
  for (const PlcConfig& config : lines) {
    ctx->settings->markConnected(config);
    ctx->settings->addConnectionDuration(config, config.slot == 0 ? 3725 : 61);
  }
  waitFor(ctx->auth->addUser(QStringLiteral("Jana"), QStringLiteral("jana-secret"), UserRole::technician));
  const AppUser admin{QStringLiteral("admin"), UserRole::programmer};
  ctx->actionLog->log(admin, QStringLiteral("login"));
  ctx->actionLog->log(admin, QStringLiteral("connect"), QStringLiteral("10.20.1.15:0"));
  ctx->actionLog->log(std::nullopt, QStringLiteral("login_failed"), QStringLiteral("gast"));
}

bool save(QWidget* widget, const QString& path) {
  settle();
  if (!widget->grab().save(path)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Renders each dialog of the given kind; pattern holds %1 for the dialog's name.
bool saveDialogs(AppContext* ctx, QWidget* parent, bool signedIn, const QString& pattern) {
  bool ok = true;
  for (const DialogShot& shot : dialogShots()) {
    if (shot.signedIn != signedIn) continue;
    QWidget* dialog = shot.make(ctx, parent);
    // The offscreen screen is larger than the chosen window: a dialog gets the room that window's
    // screen would leave it.
    dialog->setMaximumHeight(std::max(parent->height() - 40, dialog->minimumSizeHint().height()));
    dialog->show();
    ok &= save(dialog, pattern.arg(shot.name));
    delete dialog;
  }
  return ok;
}

// The login screen of a start on a project file that cannot be read, with the offer to keep it aside.
bool saveUnreadableStore(const QDir& out, const QSize& windowSize) {
  QTemporaryDir data;
  const QString path = QDir(data.path()).filePath(QStringLiteral("store.sqlite3"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QByteArray(4096, '\0'));
  file.close();
  Application app(path);
  MainWindow* window = app.window();
  window->resize(windowSize);
  window->show();
  bool ok = true;
  for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
    app.context()->settings->setLocale(language);
    settle();
    ok &= save(window, out.filePath(QStringLiteral("login_unreadablestore_signedout_%1.png").arg(language)));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  const QRegularExpressionMatch sizeArgument =
      QRegularExpression(QStringLiteral("^(\\d{3,4})x(\\d{3,4})$"))
          .match(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
  // An option is no folder: "--help" once became a folder of pictures.
  if (argc < 2 || argc > 3 || argv[1][0] == '-' || (argc == 3 && !sizeArgument.hasMatch())) {
    std::fprintf(stderr, "usage: velmora-shots OUTDIR [WIDTHxHEIGHT]\n");
    return 2;
  }
  const QSize windowSize = argc == 3
                               ? QSize(sizeArgument.captured(1).toInt(), sizeArgument.captured(2).toInt())
                               : QSize(1280, 820);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  // Live shots: the simulated library instead of libplctag, the demo plant as the controller.
  qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  qputenv("VELMORA_PLCSIM_TAGS", VELMORA_DEMO_TAGS);
  QProcess simulator;
  const quint16 simPort = startSimulator(simulator);
  if (simPort == 0) std::fprintf(stderr, "velmora-plcsim did not start; live shots show no controller\n");
  QTemporaryDir data;
  // Documents added for the plan pictures go to the home's documents folder: a home of its own.
  qputenv("HOME", data.path().toUtf8());
  qputenv("VELMORA_ADMIN_PASSWORD", "shots-admin");
  qputenv("VELMORA_MONTEUR_PASSWORD", "shots-monteur");
  // The pictures need no protection from guessing: cheap digests keep the run short.
  qputenv("VELMORA_DIGEST_ITERATIONS", "1000");
  Application app(QDir(data.path()).filePath(QStringLiteral("store.sqlite3")));
  fillFixtureProject(app);
  AppContext* ctx = app.context();
  MainWindow* window = app.window();
  window->resize(windowSize);
  window->show();

  bool ok = true;
  const QList<QPair<QString, QString>> users = {{QStringLiteral("programmer"), QStringLiteral("admin")},
                                                {QStringLiteral("technician"), QStringLiteral("monteur")}};
  for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
    ctx->settings->setLocale(language);
    ctx->auth->logout();
    settle();
    ok &= save(window, out.filePath(QStringLiteral("login_signedout_%1.png").arg(language)));
    ok &= saveDialogs(ctx, window, false, out.filePath(QStringLiteral("%1_signedout_") + language + ".png"));
    for (const auto& [role, name] : users) {
      waitFor(ctx->auth->login(name, name == QLatin1String("admin") ? QStringLiteral("shots-admin")
                                                                    : QStringLiteral("shots-monteur")));
      settle();
      const QString suffix = QStringLiteral("_%1_%2.png").arg(role, language);
      ok &= save(window, out.filePath(QStringLiteral("home") + suffix));
      ok &= saveDialogs(ctx, window, true, out.filePath(QStringLiteral("%1") + suffix));
      for (const ScreenShot& shot : screenShots()) {
        if (shot.live && simPort != 0) connectTo(ctx, simPort);
        ScaffoldShell* screen = shot.make(ctx);
        if (screen) window->push(screen);
        if (shot.live) settle(1500);
        if (shot.ready) shot.ready(screen);
        ok &= save(window, out.filePath(shot.name + suffix));
        if (screen) window->pop();
        if (shot.live) ctx->eip->disconnect();
      }
      ctx->auth->logout();
      settle();
    }
  }
  ok &= saveUnreadableStore(out, windowSize);
  simulator.terminate();
  simulator.waitForFinished(3000);
  return ok ? 0 : 1;
}
