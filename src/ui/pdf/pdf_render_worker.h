#pragma once

#include "ui/pdf/pdf_render_types.h"

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <map>
#include <memory>

namespace Poppler {
class Document;
}

namespace velmora {

// Opens a PDF file and renders pieces of its pages, on the thread it was moved to, with a poppler
// document of its own.
//
// Threading: the slots run on the worker's thread and are called by queued invocation only; the
// signals reach the view by queued connection. Every call and result carries the generation of
// the document it belongs to, so the view can drop what is left over from a file it replaced.
// The wanted list is replaced by each setWanted(), never queued up: the worker renders one tile
// per turn of its event loop, so a newer list that arrived meanwhile takes over at once.
class PdfRenderWorker : public QObject {
  Q_OBJECT
 public:
  PdfRenderWorker();
  ~PdfRenderWorker() override;

 public Q_SLOTS:
  // Replaces the open document; an empty path just closes it.
  void open(int generation, const QString& path);
  // The tiles to render, most wanted first. `seen` is the last result sequence the view has
  // taken in: tiles rendered after it are still on their way and are not rendered again.
  void setWanted(int generation, const QList<velmora::PdfTileRequest>& wanted, quint64 seen);
  // Closes the document and drops the work; the thread is about to end.
  void stop();

 Q_SIGNALS:
  // Page sizes in points, page 1 first.
  void opened(int generation, const QList<QSizeF>& pageSizes);
  void failed(int generation, const QString& reason);
  void tileRendered(int generation, const velmora::PdfTileResult& result);

 private:
  void scheduleNext();
  void renderNext();
  QImage render(const PdfTileRequest& request) const;

  std::unique_ptr<Poppler::Document> m_document;
  QList<QSizeF> m_pageSizes;
  int m_generation = 0;
  QList<PdfTileRequest> m_wanted;
  std::map<quint64, PdfTileKey> m_unseen;  // sequence → key of results the view has not taken in yet
  quint64 m_sequence = 0;
  bool m_scheduled = false;
};

}  // namespace velmora
