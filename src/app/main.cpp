#include "app/application.h"
#include "core/store/key_value_store.h"
#include "ui/frame/main_window.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
  QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
  velmora::quitOnTerminationSignals();

  velmora::Application app(velmora::KeyValueStore::defaultFilePath());
  app.window()->show();
  // For scripts and tests that drive the program: one line once the window is up and signals are
  // handled.
  if (qEnvironmentVariableIsSet("VELMORA_SAY_READY"))
    QTimer::singleShot(0, &qapp, [] { std::fprintf(stderr, "Velmora: ready\n"); });
  const int code = qapp.exec();
  // Changes that could not be saved make the end a failure, whatever ended the event loop.
  if (!app.close()) return code != 0 ? code : 2;
  return code;
}
