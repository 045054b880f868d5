/*
 * Asks where to put a copy of the project, lets the store write it, then shows the outcome as a
 * message and passes it to the callback.
 */
#include "ui/frame/project_copy.h"

#include "core/store/key_value_store.h"
#include "ui/frame/navigator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace velmora {

void saveProjectCopy(KeyValueStore* store, Navigator* navigator, QWidget* parent,
                     const std::function<void(bool saved)>& done) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString path = QFileDialog::getSaveFileName(
      parent, QCoreApplication::translate("velmora::ProjectCopy", "Save the project as"),
      QDir(folder).filePath(QStringLiteral("velmora-project.sqlite3")),
      QCoreApplication::translate("velmora::ProjectCopy", "Velmora project (*.sqlite3)"));
  // A cancelled dialog gives an empty path. `done` is not called then, so callers must not wait
  // for it.
  if (path.isEmpty()) return;
  // An empty error string means success. The navigator is used without a null check and must still
  // exist when the copy finishes.
  store->saveCopy(path).then(parent, [navigator, path, done](const QString& error) {
    if (error.isEmpty())
      navigator->showMessage(QCoreApplication::translate("velmora::ProjectCopy", "Saved: %1")
                                 .arg(QDir::toNativeSeparators(path)),
                             kMessageLongMs, MessageTone::success);
    else
      navigator->showMessage(
          QCoreApplication::translate("velmora::ProjectCopy", "The project could not be saved to %1: %2")
              .arg(QDir::toNativeSeparators(path), KeyValueStore::reasonText(error)),
          kMessageLongMs, MessageTone::error);
    // Runs after the message because it may close the window, as the main window's callback does
    // on success.
    if (done) done(error.isEmpty());
  });
}

}  // namespace velmora
