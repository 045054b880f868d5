/*
 * Writes the shared file into the temporary folder, then tries the mail program and after it the
 * folder opener, stopping at the first that starts. Both public calls run this sequence on a
 * worker with their own copy of the launcher, so the task does not depend on the helper object
 * still existing. Programs are reached only through the launcher's two functions.
 */
#include "core/exchange/share_helper.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtConcurrentRun>

namespace velmora {

namespace {

#if defined(Q_OS_WIN)
const char* const kFolderOpener = "explorer.exe";
#elif defined(Q_OS_MACOS)
const char* const kFolderOpener = "open";
#else
const char* const kFolderOpener = "xdg-open";
#endif

bool start(const ShareLauncher& launcher, const QString& program, const QStringList& arguments) {
  const QString path = launcher.findProgram(program);
  // An empty path means the program was not found, and nothing is launched then.
  return !path.isEmpty() && launcher.startDetached(path, arguments);
}

FileResult share(const ShareLauncher& launcher, const QString& fileName, const QByteArray& bytes,
                 const QString& message) {
  FileResult result = FileIo::writeFile(QDir::tempPath(), fileName, bytes);
  if (!result.ok()) return result;
  // Each argument is its own list element, so spaces or quotes in the subject need no escaping.
  QStringList mail{QStringLiteral("--utf8")};
  if (!message.isEmpty()) mail << QStringLiteral("--subject") << message;
  mail << QStringLiteral("--attach") << result.path;
  if (start(launcher, QStringLiteral("xdg-email"), mail)) return result;
  const QString folder = QDir::toNativeSeparators(QFileInfo(result.path).absolutePath());
  if (start(launcher, QString::fromLatin1(kFolderOpener), {folder})) return result;
  // The path stays set beside the error: ok() is false, yet the file was written and the caller
  // can still name it.
  result.error =
      ShareHelper::tr("Neither a mail program nor the file manager could be opened for %1.").arg(result.path);
  return result;
}

}  // namespace

ShareLauncher ShareLauncher::system() {
  return {[](const QString& program) { return QStandardPaths::findExecutable(program); },
          [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
          }};
}

ShareHelper::ShareHelper(ShareLauncher launcher) : m_launcher(std::move(launcher)) {}

QFuture<FileResult> ShareHelper::shareBytes(const QString& fileName, const QByteArray& bytes,
                                            const QString& message) const {
  return QtConcurrent::run([launcher = m_launcher, fileName, bytes, message] {
    return share(launcher, fileName, bytes, message);
  });
}

QFuture<FileResult> ShareHelper::shareText(const QString& fileName, const QString& text,
                                           const QString& message) const {
  return QtConcurrent::run([launcher = m_launcher, fileName, text, message] {
    return share(launcher, fileName, text.toUtf8(), message);
  });
}

}  // namespace velmora
