/*
 * Moves graph recordings between JSON files and memory on worker threads; reading reports open and
 * parse failures as text in its result.
 */
#include "core/graphs/graph_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrentRun>

namespace velmora {

QFuture<GraphImport> readGraphFile(const QString& path) {
  // The path is captured by value, since the caller's reference may be gone when the worker runs.
  return QtConcurrent::run([path]() -> GraphImport {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return {std::nullopt, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString())};
    try {
      // Syntax errors and the value checks of fromJson both throw types derived from
      // std::exception, so one handler covers both.
      return {GraphRecording::fromJson(Json::parse(file.readAll().toStdString())), {}};
    } catch (const std::exception& error) {
      return {std::nullopt, QString::fromStdString(error.what())};
    }
  });
}

QFuture<FileResult> writeGraphFile(const GraphRecording& content, const MicroDateTime& exportedAt,
                                   const QString& chosenPath, const QString& fileName) {
  // The captured copies also fix what is saved: samples recorded after this call do not reach the
  // file.
  return QtConcurrent::run([content, exportedAt, chosenPath, fileName]() -> FileResult {
    const QByteArray bytes = QByteArray::fromStdString(content.toJson(exportedAt).dump());
    if (!chosenPath.isEmpty()) {
      const QFileInfo chosen(chosenPath);
      return FileIo::writeFile(chosen.absolutePath(), chosen.fileName(), bytes);
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir().mkpath(documents))
      return {{}, QCoreApplication::translate("velmora::GraphsScreen", "No documents folder to save %1 in.")
                      .arg(fileName)};
    return FileIo::writeFile(documents, fileName, bytes);
  });
}

}  // namespace velmora
