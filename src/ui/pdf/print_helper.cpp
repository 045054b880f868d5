#include "ui/pdf/print_helper.h"

#include "ui/widgets/dialog_frame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrentRun>

#include <poppler-qt6.h>

#include <memory>
#include <vector>

namespace velmora {

namespace {

constexpr int kPrintDpi = 200;

void printOnWorker(QPromise<QString>& promise, const std::shared_ptr<QPrinter>& printer,
                   const QByteArray& pdf) {
  promise.addResult(PrintHelper::printPdf(*printer, pdf, kPrintDpi, [&promise](int printed, int total) {
    if (printed == 0) promise.setProgressRange(0, total);
    promise.setProgressValue(printed);
    return !promise.isCanceled();
  }));
}

// The pages printed so far, and "Cancel". A bar of its own rather than QProgressDialog, whose
// setValue() runs the event loop while it is modal.
QDialog* progressDialog(QWidget* parent, QProgressBar*& bar) {
  auto* dialog = new QDialog(parent);
  QVBoxLayout* column = DialogFrame::begin(dialog, PrintHelper::tr("Printing…"));
  bar = new QProgressBar;
  bar->setRange(0, 0);  // busy until the document is open
  column->addWidget(bar);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText(PrintHelper::tr("Cancel"));
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  column->addWidget(buttons);
  return dialog;
}

// One print, from the dialog to the last page, on the UI thread. A child of the parent, so it ends
// with the screen that started it (cancelling the print); deletes itself when the print has ended.
class PrintJob : public QObject {
 public:
  PrintJob(QWidget* parent, QByteArray pdf, QPageLayout::Orientation orientation)
      : QObject(parent),
        m_parent(parent),
        m_pdf(std::move(pdf)),
        m_printer(std::make_shared<QPrinter>(QPrinter::HighResolution)) {
    m_outcome.start();
    m_printer->setPageOrientation(orientation);
    auto* dialog = new QPrintDialog(m_printer.get(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this,
            [this](int result) { m_accepted = result == QDialog::Accepted; });
    // The dialog works on the printer too: the worker gets it only once the dialog is gone.
    connect(dialog, &QObject::destroyed, this, [this] { m_accepted ? print() : finish({}); });
    dialog->open();
  }

  ~PrintJob() override { m_printing.cancel(); }

  QFuture<QString> outcome() { return m_outcome.future(); }

 private:
  void print() {
    QProgressBar* bar = nullptr;
    m_progress = progressDialog(m_parent, bar);
    connect(m_progress, &QDialog::rejected, this, [this] { m_printing.cancel(); });
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::progressRangeChanged, bar, &QProgressBar::setRange);
    connect(watcher, &QFutureWatcherBase::progressValueChanged, bar, &QProgressBar::setValue);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this] { finish(m_printing.isCanceled() ? QString() : m_printing.result()); });
    m_printing = QtConcurrent::run(printOnWorker, std::move(m_printer), m_pdf);
    watcher->setFuture(m_printing);
    m_progress->open();
  }

  void finish(const QString& error) {
    if (m_progress) m_progress->deleteLater();
    m_outcome.addResult(error);
    m_outcome.finish();
    deleteLater();
  }

  QWidget* m_parent;
  QByteArray m_pdf;
  std::shared_ptr<QPrinter> m_printer;  // handed to the worker when printing starts
  bool m_accepted = false;
  QDialog* m_progress = nullptr;
  QFuture<QString> m_printing;
  QPromise<QString> m_outcome;
};

}  // namespace

QString PrintHelper::printPdf(QPrinter& printer, const QByteArray& pdf, int dpi,
                              const PageProgress& progress) {
  std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
  if (!document || document->isLocked() || document->numPages() == 0)
    return tr("The document cannot be read.");
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  // Every page must open before the printer starts, so that a broken document prints nothing.
  std::vector<std::unique_ptr<Poppler::Page>> pages;
  for (int i = 0; i < document->numPages(); ++i) {
    pages.push_back(document->page(i));
    if (!pages.back()) return tr("Page %1 cannot be rendered.").arg(i + 1);
  }
  const int total = int(pages.size());
  if (progress && !progress(0, total)) return {};

  // A print stopped half-way is discarded where the print engine can abort; the PDF and CUPS engines
  // cannot, and end the job with the pages painted so far.
  QPainter painter;
  if (!painter.begin(&printer)) return tr("The printer cannot be used.");
  for (int i = 0; i < total; ++i) {
    const QImage image = pages[std::size_t(i)]->renderToImage(dpi, dpi);
    if (image.isNull()) {
      printer.abort();
      return tr("Page %1 cannot be rendered.").arg(i + 1);
    }
    if (i > 0) printer.newPage();
    const QRect area = painter.viewport();
    const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), size), image);
    if (progress && !progress(i + 1, total)) {
      printer.abort();
      return {};
    }
  }
  painter.end();
  return {};
}

QFuture<QString> PrintHelper::printWithDialog(QWidget* parent, const QByteArray& pdf,
                                              QPageLayout::Orientation orientation) {
  return (new PrintJob(parent, pdf, orientation))->outcome();
}

}  // namespace velmora
