#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

class QPrinter;
class QWidget;

namespace velmora {

// Sends finished PDF documents to a printer through the system print dialog.
class PrintHelper {
 public:
  // Renders every page of the PDF to an image at the given resolution (runs on any thread).
  // Empty with *error set when the bytes are no readable PDF.
  static QList<QImage> renderPages(const QByteArray& pdf, int dpi, QString* error);
  // Prints already rendered pages, one per printer page, scaled to fit. False with *error set when
  // the printer cannot be used.
  static bool printPages(QPrinter& printer, const QList<QImage>& pages, QString* error);
  // Shows the system print dialog over the parent and prints; the pages are rendered on a worker
  // while the dialog is open. Gives an empty text when printed or cancelled, else the error.
  static QString printWithDialog(QWidget* parent, const QByteArray& pdf);
};

}  // namespace velmora
