/*
 * Keeps the list of registered documents, the current one and its marks in step with a key-value
 * store, under keys that begin with the service's namespace. Adding a document copies it into the
 * documents folder on a worker thread, then registers it and makes it current. Every change of
 * document loads the marks stored under its file name and drops the undo entries. Edits change the
 * marks in memory, then save them and signal; replacing a mark is the exception and leaves both to
 * a later call.
 */
#include "core/plans/plan_service.h"

#include "core/model/json_util.h"
#include "core/store/key_value_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>

#include <algorithm>

namespace velmora {
namespace {

// Copies the file through a temporary file beside the target that replaces it only when whole.
QString copyInto(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return in.errorString();
  if (!QDir().mkpath(QFileInfo(target).absolutePath()))
    return QCoreApplication::translate("velmora::PlanService", "The folder %1 cannot be made.")
        .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return out.errorString();
  constexpr qint64 kChunk = 1 << 20;
  while (!in.atEnd()) {
    // Read in pieces of 1 MiB, so a large document is never held in memory whole.
    const QByteArray chunk = in.read(kChunk);
    // An empty read alone does not tell a failure from the end of the file, so the error state is
    // asked as well.
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
      out.cancelWriting();
      return in.errorString();
    }
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      return out.errorString();
    }
  }
  // Until this succeeds the target keeps its former content, and a failure to replace it shows
  // only here.
  if (!out.commit()) return out.errorString();
  return {};
}

}  // namespace

QString planFileName(const QString& path) {
  // Both separators are cut whatever the platform. Without one, lastIndexOf gives -1 and the text
  // is kept from index 0, that is, whole.
  const QString afterSlash = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  return afterSlash.mid(afterSlash.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString planDocumentLabel(const QString& path) {
  static const QRegularExpression prefix(QStringLiteral("^(plan|schema)_"));
  // The pattern is anchored, so just one prefix goes: "plan_schema_a.pdf" becomes "schema_a.pdf".
  return planFileName(path).remove(prefix);
}

PlanService::PlanService(KeyValueStore* store, const QString& ns, const QString& documentsFolder,
                         QObject* parent)
    : QObject(parent),
      m_store(store),
      m_ns(ns),
      m_folder(documentsFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                         : documentsFolder) {}

QString PlanService::docsKey() const {
  return m_ns + QStringLiteral("_pdf_docs");
}

QString PlanService::pathKey() const {
  return m_ns + QStringLiteral("_pdf_path");
}

QString PlanService::annotationKey(const QString& fileName) const {
  // Built from the file name without its folder, so marks are still found when the documents
  // folder changes.
  return m_ns + QStringLiteral("_ann_") + fileName;
}

void PlanService::load() {
  m_documents.clear();
  if (const auto stored = m_store->getUtf8(docsKey())) {
    try {
      const Json list = Json::parse(stored->cbegin(), stored->cend());
      // An entry that is not a string is kept as its JSON text instead of making the whole list
      // fail.
      if (list.is_array())
        for (const Json& item : list)
          m_documents.append(item.is_string() ? QString::fromStdString(item.get<std::string>())
                                              : QString::fromStdString(item.dump()));
    } catch (const Json::exception&) {
      // An unreadable list registers nothing; it stays stored until the next document is added.
    }
  }
  const std::optional<QString> current = m_store->getString(pathKey());
  m_current.clear();
  m_undo.clear();
  // A current document whose file is gone is not opened, but its stored path and its place in the
  // list stay.
  if (current && QFileInfo::exists(*current)) {
    m_current = *current;
    if (!m_documents.contains(m_current)) {
      m_documents.append(m_current);
      saveDocuments();
    }
  }
  loadMarks();
  Q_EMIT documentsChanged();
  Q_EMIT marksChanged();
}

QFuture<QString> PlanService::setPdf(const QString& path) {
  // With the namespace "plan", "in/site.pdf" is copied to "plan_site.pdf" in the folder. A second
  // file of the same name therefore replaces the first and takes over its marks.
  const QString target = QDir(m_folder).filePath(m_ns + QLatin1Char('_') + planFileName(path));
  // The worker gets copies of the two paths and touches no member. The continuation has this
  // object as its context, so the list, the store and the signals are handled on the object's own
  // thread. The future gives an empty string on success, otherwise the error text, and then
  // nothing is registered.
  return QtConcurrent::run([path, target] { return copyInto(path, target); })
      .then(this, [this, target](const QString& error) {
        if (!error.isEmpty()) return error;
        if (!m_documents.contains(target)) {
          m_documents.append(target);
          saveDocuments();
        }
        setCurrent(target);
        return QString();
      });
}

void PlanService::switchTo(const QString& path) {
  setCurrent(path);
}

void PlanService::setCurrent(const QString& path) {
  // Must come before loadMarks, which builds its key from m_current.
  m_current = path;
  m_store->setString(pathKey(), path);
  // Loaded marks get new ids, so entries of the document before would match nothing and waste undo
  // steps.
  m_undo.clear();
  loadMarks();
  Q_EMIT documentsChanged();
  Q_EMIT marksChanged();
}

void PlanService::removeDocument(const QString& path) {
  // Only the registration goes: the file and its stored marks stay, so adding the document again
  // brings the marks back.
  if (!m_documents.removeAll(path)) return;
  saveDocuments();
  if (path != m_current) {
    Q_EMIT documentsChanged();
    return;
  }
  if (!m_documents.isEmpty()) return setCurrent(m_documents.first());
  m_current.clear();
  m_store->remove(pathKey());
  m_undo.clear();
  // Emptied in memory without saveMarks, which leaves the stored marks untouched.
  m_marks.clear();
  m_unreadable = 0;
  Q_EMIT documentsChanged();
  Q_EMIT marksChanged();
}

void PlanService::loadMarks() {
  m_marks.clear();
  m_unreadable = 0;
  const auto stored = m_store->getUtf8(annotationKey(planFileName(m_current)));
  if (!stored) return;
  Json pages;
  try {
    pages = Json::parse(stored->cbegin(), stored->cend());
  } catch (const Json::exception&) {
    m_unreadable = 1;
    return;
  }
  if (!pages.is_object()) {
    m_unreadable = 1;
    return;
  }
  // What cannot be read is left out alone: one bad mark or page costs only itself.
  for (auto it = pages.begin(); it != pages.end(); ++it) {
    bool isNumber = false;
    const int page = QString::fromStdString(it.key()).toInt(&isNumber, 10);
    if (!isNumber || !it.value().is_array()) {
      // A page with an unusable key counts each of its marks, a value that is no list counts as
      // one: 3 marks under "x" add 3.
      m_unreadable += it.value().is_array() ? int(it.value().size()) : 1;
      continue;
    }
    QList<PlanMark>& marks = m_marks[page];
    for (const Json& item : it.value()) {
      try {
        // Ids are handed out afresh on each load and are not stored. A mark that fails to parse
        // uses one up, which does no harm, since ids need only differ.
        marks.append({m_nextId++, PlanAnnotation::fromJson(item)});
      } catch (const std::exception&) {
        ++m_unreadable;
      }
    }
  }
}

void PlanService::saveMarks() {
  QList<std::pair<int, QList<PlanAnnotation>>> pages;
  for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) {
    QList<PlanAnnotation> annotations;
    annotations.reserve(it.value().size());
    for (const PlanMark& mark : it.value()) annotations.append(mark.annotation);
    pages.append({it.key(), annotations});
  }
  // Image marks make big texts: they are written out on the store's writer thread.
  m_store->setDeferredString(annotationKey(planFileName(m_current)), [pages] {
    // Runs later on another thread, so it works on the copied pages and not on m_marks, which may
    // have changed by then. The key was fixed at the call, so switching documents meanwhile cannot
    // send these marks to another one.
    Json json = Json::object();
    for (const auto& [page, annotations] : pages) {
      Json list = Json::array();
      for (const PlanAnnotation& annotation : annotations) list.push_back(annotation.toJson());
      json[std::to_string(page)] = std::move(list);
    }
    return QString::fromStdString(json.dump());
  });
}

void PlanService::saveDocuments() {
  Json list = Json::array();
  for (const QString& path : std::as_const(m_documents)) list.push_back(textToJson(path));
  m_store->setString(docsKey(), QString::fromStdString(list.dump()));
}

quint64 PlanService::add(int page, const PlanAnnotation& annotation) {
  const quint64 id = m_nextId++;
  m_marks[page].append({id, annotation});
  // Only additions are recorded, so undo takes back added marks, the latest first, and nothing
  // else.
  m_undo.append({page, id});
  saveMarks();
  Q_EMIT marksChanged();
  return id;
}

void PlanService::removeAt(int page, int index) {
  const auto it = m_marks.find(page);
  if (it == m_marks.end() || index < 0 || index >= it->size()) return;
  const quint64 id = it->takeAt(index).id;
  // Without this, a later undo would spend a step on a mark that is already gone.
  m_undo.removeIf([page, id](const UndoEntry& entry) { return entry.page == page && entry.id == id; });
  saveMarks();
  Q_EMIT marksChanged();
}

// Neither saves nor signals, so repeated changes, as during a drag, stay cheap; call
// persistChanges once they are done. False means the page or the id no longer exists.
bool PlanService::replace(int page, quint64 id, const PlanAnnotation& annotation) {
  const auto it = m_marks.find(page);
  if (it == m_marks.end()) return false;
  const auto mark = std::find_if(it->begin(), it->end(), [id](const PlanMark& m) { return m.id == id; });
  if (mark == it->end()) return false;
  mark->annotation = annotation;
  return true;
}

void PlanService::undo() {
  if (m_undo.isEmpty()) return;
  const UndoEntry last = m_undo.takeLast();
  const auto it = m_marks.find(last.page);
  // Found by id, because indexes shift when earlier marks are removed.
  if (it != m_marks.end()) it->removeIf([&last](const PlanMark& mark) { return mark.id == last.id; });
  saveMarks();
  Q_EMIT marksChanged();
}

void PlanService::clearAll() {
  m_marks.clear();
  // The cleared marks cannot be brought back by undo, and the save below writes an empty object
  // over the stored ones.
  m_undo.clear();
  saveMarks();
  Q_EMIT marksChanged();
}

void PlanService::persistChanges() {
  saveMarks();
  Q_EMIT marksChanged();
}

}  // namespace velmora
