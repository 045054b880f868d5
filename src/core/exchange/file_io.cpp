/*
 * Puts exported bytes on disk without asking for a folder. Both save calls queue a worker task
 * that tries the downloads folder and then the documents folder, and each attempt goes through the
 * same whole-file write. The functions share no state, so every call looks the folders up anew.
 */
#include "core/exchange/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrentRun>

namespace velmora {

namespace {

// "{HOME}/Downloads" (or "{USERPROFILE}/Downloads") when it exists; else empty.
QString downloadsFolder() {
  QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty()) home = qEnvironmentVariable("USERPROFILE");
  if (home.isEmpty()) return {};
  const QString folder = QDir(home).filePath(QStringLiteral("Downloads"));
  return QFileInfo(folder).isDir() ? folder : QString();
}

FileResult save(const QString& fileName, const QByteArray& bytes) {
  if (const QString downloads = downloadsFolder(); !downloads.isEmpty()) {
    // Only a success ends the search. The error text of a failed attempt is dropped, so the caller
    // sees just the outcome for the documents folder.
    FileResult result = FileIo::writeFile(downloads, fileName, bytes);
    if (result.ok()) return result;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty())
    return {{}, FileIo::tr("No documents folder is known to save %1 in.").arg(fileName)};
  if (!QDir().mkpath(documents)) return {{}, FileIo::tr("Cannot create the folder %1.").arg(documents)};
  return FileIo::writeFile(documents, fileName, bytes);
}

}  // namespace

QString FileIo::dialogFolder() {
  if (const QString downloads = downloadsFolder(); !downloads.isEmpty()) return downloads;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

FileResult FileIo::writeFile(const QString& folder, const QString& fileName, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(fileName);
  QSaveFile file(path);
  // QSaveFile writes to a temporary file that replaces the target only in commit(). A short write
  // skips commit(), so an older file of that name stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return {{}, tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString())};
  return {QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), {}};
}

QFuture<FileResult> FileIo::saveBytes(const QString& fileName, const QByteArray& bytes) {
  // Captured by value, since the caller's references may be gone before the worker runs.
  return QtConcurrent::run([fileName, bytes] { return save(fileName, bytes); });
}

QFuture<FileResult> FileIo::saveText(const QString& fileName, const QString& text) {
  return QtConcurrent::run([fileName, text] { return save(fileName, text.toUtf8()); });
}

}  // namespace velmora
