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
  return qapp.exec();
}
