#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QString>

namespace velmora {

// The outcome of writing a file: its full path, or why it could not be written.
struct FileResult {
  QString path;
  QString error;  // empty on success, else a sentence fit to show the user

  bool ok() const { return error.isEmpty(); }
};

// Saves exported files without asking where: into "{HOME}/Downloads" ("{USERPROFILE}/Downloads"
// when HOME is not set) when that folder exists, else into the user's documents folder (created
// when missing). A file of the same name is replaced. When writing into the downloads folder
// fails, the file is written into the documents folder instead; a failure there is the result.
//
// Threading: saveBytes() and saveText() do the disk work on Qt's global thread pool and return at
// once; continue with future.then(context, ...) on the UI thread. writeFile() blocks.
class FileIo {
  Q_DECLARE_TR_FUNCTIONS(FileIo)
 public:
  static QFuture<FileResult> saveBytes(const QString& fileName, const QByteArray& bytes);
  // The text is written as UTF-8 without a byte order mark.
  static QFuture<FileResult> saveText(const QString& fileName, const QString& text);

  // Where a file dialog opens: the downloads folder above, else the documents folder when it
  // exists, else the home folder.
  static QString dialogFolder();

  // Writes "{folder}/{fileName}" whole or not at all, replacing an older file of that name.
  static FileResult writeFile(const QString& folder, const QString& fileName, const QByteArray& bytes);
};

}  // namespace velmora
