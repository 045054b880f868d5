#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/exchange/file_io.h"

namespace velmora {

// How the share action finds and starts programs; tests give a fake that starts nothing.
struct ShareLauncher {
  // The full path of an installed program, or empty when it is not installed.
  std::function<QString(const QString& program)> findProgram;
  // Starts the program detached with the arguments as given (no shell); false when it did not start.
  std::function<bool(const QString& program, const QStringList& arguments)> startDetached;

  // QStandardPaths::findExecutable and QProcess::startDetached.
  static ShareLauncher system();
};

// Hands a file to the desktop: the file is written into the temporary folder (replacing an older
// file of that name), then the mail program is opened with the file attached and the message as
// subject (xdg-email, where installed), else the folder is opened in the file manager.
//
// Threading: shareBytes() and shareText() write and start the program on Qt's global thread pool
// and return at once; the future completes when the program was started. Its path is the written
// file; it fails when the file could not be written or no program could be started.
class ShareHelper {
  Q_DECLARE_TR_FUNCTIONS(ShareHelper)
 public:
  explicit ShareHelper(ShareLauncher launcher = ShareLauncher::system());

  QFuture<FileResult> shareBytes(const QString& fileName, const QByteArray& bytes,
                                 const QString& message) const;
  // Shares the UTF-8 bytes of the text.
  QFuture<FileResult> shareText(const QString& fileName, const QString& text, const QString& message) const;

 private:
  ShareLauncher m_launcher;
};

}  // namespace velmora
