// velmora-shots OUTDIR: renders every built screen offscreen, in German and English, for a signed-in
// programmer and technician, with a small fixture project, into {screen}_{role}_{language}.png.

#include "app/application.h"
#include "core/auth/auth_service.h"
#include "core/monitor/action_logger.h"
#include "core/store/settings_service.h"
#include "shots/shot_list.h"
#include "ui/frame/main_window.h"
#include "ui/frame/scaffold_shell.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>

using namespace velmora;

namespace {

// Five rounds of event handling with 10 ms pauses, because handling one event can post others and
// timers or threads may deliver a little later. The wait is fixed at about 50 ms and checks no
// condition, so slower work is not in the picture.
void settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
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
  ctx->auth->addUser(QStringLiteral("Jana"), QStringLiteral("jana-secret"), UserRole::technician);
  const AppUser admin{QStringLiteral("admin"), UserRole::programmer};
  ctx->actionLog->log(admin, QStringLiteral("login"));
  ctx->actionLog->log(admin, QStringLiteral("connect"), QStringLiteral("10.20.1.15:0"));
  // Nobody is signed in after a failed login, so the entry has no user and carries the name tried
  // as its text.
  ctx->actionLog->log(std::nullopt, QStringLiteral("login_failed"), QStringLiteral("gast"));
}

// Prints the path only once the picture is written. A failure is reported and returned, not
// thrown, so the caller can go on with the next picture.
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
    dialog->show();
    // &= still calls save() after an earlier failure, so one failed picture does not stop the
    // others.
    ok &= save(dialog, pattern.arg(shot.name));
    // The parent outlives the loop, so without this each dialog would stay open until the window
    // goes.
    delete dialog;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // QApplication chooses its platform plugin while it is constructed, so this has to come first. A
  // value already set wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora-shots OUTDIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  // Screens with live values read the demo plant from the simulated controller (on loopback).
  if (qEnvironmentVariableIsEmpty("VELMORA_PLCTAG_LIB")) {
    // The tag file is set only together with the simulator; a library chosen from outside leaves
    // both variables as they are.
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", VELMORA_DEMO_TAGS);
  }
  // Declared before app and so destroyed after it: the folder stays until the store in it is no
  // longer in use.
  QTemporaryDir data;
  qputenv("VELMORA_ADMIN_PASSWORD", "shots-admin");
  qputenv("VELMORA_MONTEUR_PASSWORD", "shots-monteur");
  Application app(QDir(data.path()).filePath(QStringLiteral("store.sqlite3")));
  fillFixtureProject(app);
  AppContext* ctx = app.context();
  MainWindow* window = app.window();
  window->resize(1280, 820);
  window->show();

  bool ok = true;
  const QList<QPair<QString, QString>> users = {{QStringLiteral("programmer"), QStringLiteral("admin")},
                                                {QStringLiteral("technician"), QStringLiteral("monteur")}};
  for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
    ctx->settings->setLocale(language);
    ctx->auth->logout();
    settle();
    ok &= save(window, out.filePath(QStringLiteral("login_signedout_%1.png").arg(language)));
    // The %1 must survive for saveDialogs(), so the language is appended with +; arg() would fill
    // that place with it.
    ok &= saveDialogs(ctx, window, false, out.filePath(QStringLiteral("%1_signedout_") + language + ".png"));
    for (const auto& [role, name] : users) {
      ctx->auth->login(name, name == QLatin1String("admin") ? QStringLiteral("shots-admin")
                                                            : QStringLiteral("shots-monteur"));
      settle();
      // For example _programmer_de.png, which makes home_programmer_de.png.
      const QString suffix = QStringLiteral("_%1_%2.png").arg(role, language);
      ok &= save(window, out.filePath(QStringLiteral("home") + suffix));
      ok &= saveDialogs(ctx, window, true, out.filePath(QStringLiteral("%1") + suffix));
      for (const ScreenShot& shot : screenShots()) {
        ScaffoldShell* screen = shot.make(ctx);
        window->push(screen);
        ok &= save(window, out.filePath(shot.name + suffix));
        window->pop();
        // Runs after the pop, when the picture is already saved, so nothing it changes can show up
        // there.
        if (shot.after) shot.after(ctx);
      }
      ctx->auth->logout();
      settle();
    }
  }
  // 0 means every picture was written, 1 that a picture or the folder failed, 2 wrong arguments.
  return ok ? 0 : 1;
}
