#pragma once

// The marked plan as a PDF of its own: each page of the document rendered as an image with its
// marks drawn over it, for printing (fitted to A4) and for export (in the document's own page
// sizes).
//
// Threads: everything runs on a worker (QtConcurrent::run); the UI thread only starts it and
// continues with the future. The worker opens the document with a Poppler document of its own and
// keeps one page image at a time, however long the document is. Progress is the future's progress
// value (pages done of pages to do); cancelling the future stops after the page at hand.

#include "core/model/documents.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <utility>

class QIODevice;

namespace velmora {

// The marks of a document by page, counted from 1.
using MarksByPage = QMap<int, QList<PlanAnnotation>>;

struct PlanOutputJob {
  QString documentPath;
  MarksByPage marks;
  // The pages to put out, counted from 1, in any order; empty for all. Pages the document does not
  // have are passed over.
  QList<int> pages;
  // A4 with narrow margins, each page turned the way it fits best, instead of the document's own
  // page sizes.
  bool fitToPaper = false;
};

class PlanOutput {
  Q_DECLARE_TR_FUNCTIONS(velmora::PlanOutput)

 public:
  // Pages are rendered at twice their size in points, so marks get the sizes of a large page.
  static constexpr double kRenderDpi = 144;
  static constexpr double kPaperMarginPt = 6;

  // Composes the job into the device on a worker (opening it for writing when it is not open). The
  // future gives an empty text when done or cancelled, else the error. Until it has finished, only
  // the worker may touch the device.
  static QFuture<QString> compose(PlanOutputJob job, QIODevice* device);

  // Writes the whole document with its marks, in its own page sizes, to the file `target`; the file
  // is replaced only once it is written completely, and nothing is left behind on an error or when
  // cancelled. The future gives an empty text when saved, else the error.
  static QFuture<QString> exportMarkedPlan(const QString& path, const MarksByPage& marks,
                                           const QString& target);

  // The chosen pages (empty for all) with their marks fitted to A4, as PDF bytes for the print
  // dialog; or empty bytes and the error.
  static QFuture<std::pair<QByteArray, QString>> composeForPrint(const QString& path,
                                                                 const MarksByPage& marks,
                                                                 const QList<int>& pages);

  // The name the export proposes: "Verteilerplan_markiert_{yyyy-MM-dd}.pdf".
  static QString defaultFileName(const QDate& day = QDate::currentDate());
  // Where an export goes: the path chosen in the save dialog, or, when the dialog was cancelled or
  // could not be shown (an empty path), the default name in the user's documents folder, which is
  // created when missing.
  static QString exportTarget(const QString& chosen, const QDate& day = QDate::currentDate());

  // How a page of this size (in points) goes on paper: landscape when it is at least as wide as high.
  static QPageLayout::Orientation paperOrientation(const QSizeF& page);
};

}  // namespace velmora
