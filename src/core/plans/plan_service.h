#pragma once

#include "core/model/documents.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velmora {

class KeyValueStore;

// An annotation on a page with an id of its own for as long as the document is open, so that
// undo and removal find that very mark and never an equal copy of it.
struct PlanMark {
  quint64 id = 0;
  PlanAnnotation annotation;
};

// The PDF documents of one namespace ("plan" for distribution plans, "schema" for the HVAC schema
// documents) and the marks drawn on the pages of the current one. The namespace prefixes every
// stored key and every copied file, so two services never share anything.
//
// Documents are copies: adding one copies the file into the documents folder as "{ns}_{name}"
// (through a temporary file renamed over the target, so a failed copy leaves an older copy of
// the same name whole) and registers only the copy. Marks belong to a file name, not a path.
//
// Stored keys: "{ns}_pdf_docs" (JSON array of paths), "{ns}_pdf_path" (the current document),
// "{ns}_ann_{file name}" (JSON object: decimal page number → array of annotations).
//
// Lives on the UI thread; documentsChanged() follows a change of the documents or of the current one,
// marksChanged() every change of the current document's marks (also when another one became current). Copies
// run on a worker; stored writes are handed to the store without waiting.
class PlanService : public QObject {
  Q_OBJECT
 public:
  // An empty documents folder means the user's documents folder.
  explicit PlanService(KeyValueStore* store, const QString& ns = QStringLiteral("plan"),
                       const QString& documentsFolder = {}, QObject* parent = nullptr);

  QString ns() const { return m_ns; }
  QString documentsFolder() const { return m_folder; }
  QString docsKey() const;
  QString pathKey() const;
  // The key of the marks of a document with this file name ("{ns}_ann_" with none).
  QString annotationKey(const QString& fileName) const;

  // Reads the documents and the current one from the store. A current document whose file is
  // gone leaves none current (its path stays registered and stored).
  void load();
  // Copies the file in and makes the copy current; gives the reason when the copy failed, in
  // which case nothing changed.
  QFuture<QString> setPdf(const QString& path);
  void switchTo(const QString& path);
  // Unregisters a document; the copy and its stored marks stay. When it was the current one, the
  // first remaining document becomes current, or none.
  void removeDocument(const QString& path);

  const QStringList& documents() const { return m_documents; }
  QString currentDocument() const { return m_current; }
  // The marks of the current document by page (counted from 1).
  const QMap<int, QList<PlanMark>>& annotations() const { return m_marks; }
  QList<PlanMark> marksOn(int page) const { return m_marks.value(page); }
  // How many stored marks of the current document could not be read (they were left out).
  int unreadableMarks() const { return m_unreadable; }

  // Adds a mark to a page of the current document; gives its id.
  quint64 add(int page, const PlanAnnotation& annotation);
  void removeAt(int page, int index);
  // Changes a mark in place (moved, resized, edited); false when it no longer exists.
  bool replace(int page, quint64 id, const PlanAnnotation& annotation);
  // Removes the most recently added mark that still exists.
  void undo();
  bool canUndo() const { return !m_undo.isEmpty(); }
  void clearAll();
  // Stores the marks as they are and notifies.
  void persistChanges();

 Q_SIGNALS:
  void documentsChanged();
  void marksChanged();

 private:
  void setCurrent(const QString& path);
  void loadMarks();
  void saveMarks();
  void saveDocuments();

  KeyValueStore* m_store;
  QString m_ns;
  QString m_folder;
  QStringList m_documents;
  QString m_current;
  QMap<int, QList<PlanMark>> m_marks;
  struct UndoEntry {
    int page;
    quint64 id;
  };
  QList<UndoEntry> m_undo;
  quint64 m_nextId = 1;
  int m_unreadable = 0;
};

// A second store of the same kind for the HVAC schema documents.
class SchemaService : public PlanService {
  Q_OBJECT
 public:
  explicit SchemaService(KeyValueStore* store, const QString& documentsFolder = {}, QObject* parent = nullptr)
      : PlanService(store, QStringLiteral("schema"), documentsFolder, parent) {}
};

// The file name of a path: after the last "/" and then after the last backslash.
QString planFileName(const QString& path);
// How a document is named on screen: its file name without a leading "plan_" or "schema_".
QString planDocumentLabel(const QString& path);

}  // namespace velmora
