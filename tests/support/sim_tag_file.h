#pragma once

// A tag file for the simulated controller, written to a folder of its own and named in
// VELMORA_PLCSIM_TAGS, so that the handles created from now on meet these tags (handles already
// open keep theirs): a tag that appears or goes while a screen polls.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmora::testing {

class SimTagFile {
 public:
  explicit SimTagFile(const QByteArray& json) {
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("tags.json"));
    QFile file(path);
    m_ok = file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
    file.close();
    if (m_ok) qputenv("VELMORA_PLCSIM_TAGS", path.toUtf8());
  }
  bool ok() const { return m_ok; }

 private:
  QTemporaryDir m_dir;
  bool m_ok = false;
};

}  // namespace velmora::testing
