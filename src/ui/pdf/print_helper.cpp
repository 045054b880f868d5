#include "ui/pdf/print_helper.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent>

#include <poppler-qt6.h>

namespace velmora {

namespace {

constexpr int kPrintDpi = 200;

QString tr(const char* text) {
  return QCoreApplication::translate("velmora::PrintHelper", text);
}

}  // namespace

QList<QImage> PrintHelper::renderPages(const QByteArray& pdf, int dpi, QString* error) {
  std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
  if (!document || document->isLocked()) {
    if (error) *error = tr("The document cannot be read.");
    return {};
  }
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  QList<QImage> pages;
  for (int i = 0; i < document->numPages(); ++i) {
    std::unique_ptr<Poppler::Page> page = document->page(i);
    const QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
    if (image.isNull()) {
      if (error) *error = tr("Page %1 cannot be rendered.").arg(i + 1);
      return {};
    }
    pages.append(image);
  }
  return pages;
}

bool PrintHelper::printPages(QPrinter& printer, const QList<QImage>& pages, QString* error) {
  QPainter painter;
  if (pages.isEmpty() || !painter.begin(&printer)) {
    if (error) *error = tr("The printer cannot be used.");
    return false;
  }
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0) printer.newPage();
    const QRect area = painter.viewport();
    const QSize size = pages[i].size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), size), pages[i]);
  }
  painter.end();
  return true;
}

QString PrintHelper::printWithDialog(QWidget* parent, const QByteArray& pdf) {
  QFuture<QList<QImage>> rendering =
      QtConcurrent::run([pdf] { return renderPages(pdf, kPrintDpi, nullptr); });
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QList<QImage> pages = rendering.result();  // mostly done while the dialog was open
  if (pages.isEmpty()) return tr("The document cannot be read.");
  QString error;
  return printPages(printer, pages, &error) ? QString() : error;
}

}  // namespace velmora
