#include "app/application.h"
#include "core/store/key_value_store.h"
#include "ui/frame/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
  QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
  velmora::quitOnTerminationSignals();

  velmora::Application app(velmora::KeyValueStore::defaultFilePath());
  app.window()->show();
  const int code = qapp.exec();
  // Changes that could not be saved make the end a failure, whatever ended the event loop.
  if (!app.close()) return code != 0 ? code : 2;
  return code;
}
