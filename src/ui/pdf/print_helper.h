#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace velmora {

// Sends finished PDF documents to a printer through the system print dialog.
//
// Threads: the UI thread only shows the print dialog and the progress; a worker renders the pages
// and paints them onto the printer. Qt allows painting on a QPrinter outside the GUI thread as long
// as one thread at a time paints it; the printer is made on the UI thread for the dialog, and from
// the moment the dialog has closed (and is gone) only the worker touches it, to its end. That keeps
// the spooling of a native printer off the UI thread as well as the rendering.
class PrintHelper {
  Q_DECLARE_TR_FUNCTIONS(velmora::PrintHelper)

 public:
  // Called after each printed page with the pages printed so far and the total; false stops the
  // print (the printer is aborted).
  using PageProgress = std::function<bool(int printed, int total)>;

  // Prints every page of the PDF, one printer page each, scaled to fit; renders one page at a time at
  // the given resolution, so a long document never sits in memory as images. Runs on any thread.
  // Gives an empty text when printed or stopped, else the error.
  static QString printPdf(QPrinter& printer, const QByteArray& pdf, int dpi,
                          const PageProgress& progress = {});

  // Shows the system print dialog over the parent, set to the orientation the report was laid out
  // in, and, once accepted, prints on a worker while a progress dialog shows the pages done and
  // offers to cancel. Returns at once; the future gives an empty text when printed or cancelled,
  // else the error. The future is cancelled when the parent goes away first.
  static QFuture<QString> printWithDialog(QWidget* parent, const QByteArray& pdf,
                                          QPageLayout::Orientation orientation);
};

}  // namespace velmora
