/*
 * Renders the chosen pages of a PDF to images, paints their marks on them and writes each image as
 * a page of a new PDF. The operations that start a composition all run composePlan on a worker and
 * differ in where the bytes go: a device of the caller, a save file or memory. Failure travels as
 * text, and composePlan returns an empty text for success and cancellation alike, so
 * exportMarkedPlan asks the promise before it commits. Progress and cancellation share one
 * callback, called between pages.
 */
#include "ui/pdf/plan_output.h"

#include "ui/pdf/mark_painter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrentRun>

#include <poppler-qt6.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace velmora {

namespace {

// Called before the first page with 0 and after each page with the pages done; false stops.
using ComposeProgress = std::function<bool(int done, int total)>;

template <typename T>
ComposeProgress promiseProgress(QPromise<T>& promise) {
  // Holds the promise by reference, so the callable must not outlive the task that owns it.
  return [&promise](int done, int total) {
    if (done == 0) promise.setProgressRange(0, total);
    promise.setProgressValue(done);
    return !promise.isCanceled();
  };
}

// Hands the PDF writer's output on to the real device and remembers a write that failed: the
// writer itself goes on regardless and never says so.
class CheckedOutput : public QIODevice {
 public:
  explicit CheckedOutput(QIODevice& target) : m_target(target) {
    // Opens only this wrapper; the target must already be open for writing.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }

  bool failed() const { return m_failed; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // A short write counts as failed: 1000 bytes taken of 4096 set the flag, and nothing more
    // reaches the target after that.
    if (!m_failed && m_target.write(data, size) == size) return size;
    m_failed = true;
    return -1;
  }

 private:
  QIODevice& m_target;
  bool m_failed = false;
};

QString cannotWrite(const QIODevice& device) {
  const QString reason = device.errorString();
  return reason.isEmpty() || reason == QLatin1String("Unknown error")
             ? PlanOutput::tr("The PDF cannot be written.")
             : PlanOutput::tr("The PDF cannot be written: %1").arg(reason);
}

// The pages to put out, in page order, each once.
QList<int> pagesToCompose(const QList<int>& chosen, int pageCount) {
  QList<int> pages;
  if (chosen.isEmpty()) {
    for (int page = 1; page <= pageCount; ++page) pages.append(page);
    return pages;
  }
  for (int page : chosen)
    if (page >= 1 && page <= pageCount) pages.append(page);
  // unique removes only equal neighbours, hence the sort first: 5, 2, 2, 9 in a document of 6
  // pages becomes 2, 5.
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  return pages;
}

// A4 turned the way the page fits with narrow margins, or a sheet of exactly the page's size.
QPageLayout outputLayout(const QSizeF& pagePoints, bool fitToPaper) {
  if (fitToPaper) {
    const double margin = PlanOutput::kPaperMarginPt;
    return QPageLayout(QPageSize(QPageSize::A4), PlanOutput::paperOrientation(pagePoints),
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
  }
  // Exact: a page a fraction of a point off A3 must not become A3.
  return QPageLayout(QPageSize(pagePoints, QPageSize::Point, QString(), QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}

// Decodes the images of one page's image marks; false when one cannot be read.
bool decodePageImages(const QList<PlanAnnotation>& marks, MarkImages& images) {
  images.clear();
  for (const PlanAnnotation& mark : marks) {
    if (mark.type != QLatin1String("image") || images.contains(mark.image)) continue;
    const QImage image = MarkImages::decode(mark.image);
    if (image.isNull()) return false;
    images.insert(mark.image, image);
  }
  return true;
}

// The whole composition, on the calling thread (a worker): page by page, so that one page image at
// a time is held, however long the document.
QString composePlan(const PlanOutputJob& job, QIODevice& device, const ComposeProgress& progress) {
  const QString name = QFileInfo(job.documentPath).fileName();
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(job.documentPath);
  if (!document || document->isLocked()) return PlanOutput::tr("The document %1 cannot be opened.").arg(name);
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  const QList<int> pages = pagesToCompose(job.pages, document->numPages());
  if (pages.isEmpty()) return PlanOutput::tr("The document %1 has none of the chosen pages.").arg(name);

  // Reached only when the document has opened and has pages to put out, so a job that fails
  // earlier never opens the device. A device that is already open is used as it stands.
  if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) return cannotWrite(device);
  if (!device.isWritable()) return cannotWrite(device);
  CheckedOutput output(device);
  // Declared after output and before the painter: destruction runs backwards, so each is gone
  // before what it writes to.
  QPdfWriter writer(&output);
  writer.setResolution(72);  // painter units are points
  writer.setCreator(QStringLiteral("Velmora"));
  writer.setTitle(QFileInfo(job.documentPath).completeBaseName());
  QPainter painter;
  MarkImages images;

  const int total = int(pages.size());
  int done = 0;
  int composed = 0;
  QString error;
  bool going = !progress || progress(0, total);
  for (auto page = pages.cbegin(); going && page != pages.cend(); ++page) {
    const std::unique_ptr<Poppler::Page> source = document->page(*page - 1);
    QImage image = source ? source->renderToImage(PlanOutput::kRenderDpi, PlanOutput::kRenderDpi) : QImage();
    if (!image.isNull()) {
      const QList<PlanAnnotation> marks = job.marks.value(*page);
      if (!decodePageImages(marks, images)) {
        error = PlanOutput::tr("An image on page %1 cannot be read.").arg(*page);
        break;
      }
      // Opaque: the PDF then needs no transparency mask for the page.
      image.convertTo(QImage::Format_RGB32);
      {
        // The inner scope ends this painter before the image is drawn into the PDF.
        QPainter marker(&image);
        paintMarks(marker, marks, QSizeF(image.size()), images);
      }
      images.clear();

      const QSizeF pagePoints = source->pageSizeF();
      // Comes before begin and newPage, since a page takes the layout that is set when it starts.
      writer.setPageLayout(outputLayout(pagePoints, job.fitToPaper));
      // Goes by pages composed, not pages tried: if page 1 gives no image, page 2 begins the
      // painter and no blank page stands in front.
      if (composed == 0) {
        if (!painter.begin(&writer)) {
          error = cannotWrite(device);
          break;
        }
      } else {
        writer.newPage();
      }
      if (job.fitToPaper) {
        const QSizeF area = writer.pageLayout().paintRect(QPageLayout::Point).size();
        // A page of 595 by 842 points is an image of 1190 by 1684. On upright A4 the margins of 6
        // leave 583 by 830, so the width decides: 583 by about 825, set about 2.5 points below the
        // top of the area.
        const QSizeF fitted = QSizeF(image.size()).scaled(area, Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(QPointF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2),
                   fitted),
            image);
      } else {
        painter.drawImage(QRectF(QPointF(0, 0), pagePoints), image);
      }
      ++composed;
    }
    image = QImage();
    going = !output.failed() && (!progress || progress(++done, total));
  }
  // Ending the painter writes the rest of the PDF, so a write can still fail here; output is asked
  // only afterwards.
  if (painter.isActive()) painter.end();
  if (!error.isEmpty()) return error;
  if (output.failed()) return cannotWrite(device);
  // Tells a document whose pages all failed from a run stopped early, where done is still below
  // total and the text stays empty.
  if (composed == 0 && done == total) return PlanOutput::tr("No page of %1 can be rendered.").arg(name);
  return {};
}

}  // namespace

// Only the pointer to the device goes to the worker, so the device must stay alive until the
// future has finished.
QFuture<QString> PlanOutput::compose(PlanOutputJob job, QIODevice* device) {
  return QtConcurrent::run([job = std::move(job), device](QPromise<QString>& promise) {
    promise.addResult(composePlan(job, *device, promiseProgress(promise)));
  });
}

QFuture<QString> PlanOutput::exportMarkedPlan(const QString& path, const MarksByPage& marks,
                                              const QString& target) {
  return QtConcurrent::run([job = PlanOutputJob{path, marks, {}, false}, target](QPromise<QString>& promise) {
    // Unless committed, the save file takes its temporary file away with it.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
      promise.addResult(
          tr("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
      return;
    }
    QString error = composePlan(job, file, promiseProgress(promise));
    // A cancelled composition returns an empty text like a finished one. Without this check the
    // incomplete file would be committed over the target.
    if (promise.isCanceled()) return;
    if (error.isEmpty() && !file.commit())
      error =
          tr("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target), file.errorString());
    promise.addResult(error);
  });
}

QFuture<std::pair<QByteArray, QString>> PlanOutput::composeForPrint(const QString& path,
                                                                    const MarksByPage& marks,
                                                                    const QList<int>& pages) {
  return QtConcurrent::run(
      [job = PlanOutputJob{path, marks, pages, true}](QPromise<std::pair<QByteArray, QString>>& promise) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const QString error = composePlan(job, buffer, promiseProgress(promise));
        buffer.close();
        // After an error the buffer may hold a PDF that breaks off, so its bytes are dropped.
        if (!error.isEmpty()) bytes.clear();
        promise.addResult(std::pair(std::move(bytes), error));
      });
}

QString PlanOutput::defaultFileName(const QDate& day) {
  return QStringLiteral("Verteilerplan_markiert_%1.pdf").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString PlanOutput::exportTarget(const QString& chosen, const QDate& day) {
  if (!chosen.isEmpty()) return chosen;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents location can be unknown, and then the home folder is taken. mkpath also creates
  // missing parents and leaves an existing folder as it is.
  if (folder.isEmpty()) folder = QDir::homePath();
  QDir().mkpath(folder);
  return QDir(folder).filePath(defaultFileName(day));
}

QPageLayout::Orientation PlanOutput::paperOrientation(const QSizeF& page) {
  return page.width() >= page.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace velmora
