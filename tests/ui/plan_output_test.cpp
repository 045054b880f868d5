// The marked plan written as a PDF of its own: every page in its own size with its marks for the
// export, A4 turned to fit for printing; failures leave no file, and a cancelled export stops.
// Also the print range dialog's choices.

#include "ui/pdf/plan_output.h"
#include "support/await.h"
#include "support/pdf_builder.h"
#include "ui/screens/plans/print_range_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <poppler-qt6.h>

#include <memory>

using namespace velmora;
using velmora::testing::await;
using velmora::testing::makePdf;
using velmora::testing::PdfPage;

namespace {

// Runs marked plans through PlanOutput from end to end. Small PDFs are generated into a temporary
// folder, the asynchronous export or print call is awaited, and the result is reopened with
// Poppler so that page sizes and rendered pixels can be checked. The failure and cancel cases list
// that folder afterwards, and only the source plan may be left in it. The last case needs no PDF:
// it clicks through the print range dialog and compares the pages it returns.
PlanAnnotation outputMark(const char* type, double x1, double y1, double x2, double y2, qint64 colour) {
  PlanAnnotation mark;
  mark.type = QString::fromLatin1(type);
  mark.x1 = x1;
  mark.y1 = y1;
  mark.x2 = x2;
  mark.y2 = y2;
  mark.color = colour;
  return mark;
}

PdfPage outputPage(double width, double height, const QString& text) {
  PdfPage page;
  page.size = {width, height};
  page.texts.append({{40, 60}, text, 24});
  return page;
}

// The fixed name matters, because the failure and cancel tests expect plan.pdf as the only file
// left in the folder. The file closes when the function returns, so its bytes are on disk before a
// caller uses the path.
QString writtenPdf(const QTemporaryDir& dir, const QList<PdfPage>& pages) {
  const QString path = dir.filePath(QStringLiteral("plan.pdf"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(makePdf(pages));
  return path;
}

// Poppler gives a null pointer for a document it cannot load, so callers assert the result before
// using it.
std::unique_ptr<Poppler::Document> openedPdf(const QString& path) {
  return Poppler::Document::load(path);
}

std::unique_ptr<Poppler::Document> openedPdf(const QByteArray& bytes) {
  return Poppler::Document::loadFromData(bytes);
}

// The limits leave room for smoothed edges. Pure red blended over white keeps green and blue below
// 90 only from about 65 % coverage, so faint fringes are not counted.
bool isRed(QColor colour) {
  return colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
}
// Fits kGreen, which is (0, 200, 83). Over white the blue limit decides: a pixel passes from about
// 79 % coverage.
bool isGreen(QColor colour) {
  return colour.green() > 150 && colour.red() < 90 && colour.blue() < 120;
}

// The pixels of an image in a rectangle that pass the test.
int countPixels(const QImage& image, const QRect& area, bool (*test)(QColor)) {
  int count = 0;
  // Clipping keeps pixelColor inside the image. An area wholly outside it becomes empty, the loops
  // do not run and the count is 0.
  const QRect within = area.intersected(image.rect());
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x) count += test(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

QStringList filesIn(const QString& folder) {
  // Hidden files are listed too, so a leftover temporary file with a leading dot would also be
  // noticed.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Colours are opaque 0xAARRGGBB values. With full alpha they exceed a signed 32-bit integer, hence
// qint64.
constexpr qint64 kRed = 0xFFFF0000;
constexpr qint64 kGreen = 0xFF00C853;

}  // namespace

TEST(PlanOutput, ExportKeepsEachPageInItsOwnSizeWithItsOwnMarks) {
  QTemporaryDir dir;
  const QList<PdfPage> source = {outputPage(595, 842, QStringLiteral("Seite 1")),
                                 outputPage(1191, 842, QStringLiteral("Seite 2")),
                                 outputPage(400, 300, QStringLiteral("Seite 3"))};
  const QString path = writtenPdf(dir, source);
  MarksByPage marks;
  // Marks are keyed by page number counted from 1, while Poppler's page() and the images list
  // count from 0.
  marks[1] = {outputMark("line", 0.1, 0.5, 0.9, 0.5, kGreen)};
  // Mark coordinates are fractions of the page. On 1191 × 842 pt this puts the sides at x = 297.75
  // and 893.25 and at y = 210.5 and 631.5, which the pixel areas below rely on.
  marks[2] = {outputMark("rect", 0.25, 0.25, 0.75, 0.75, kRed)};
  const QString target = dir.filePath(QStringLiteral("marked.pdf"));

  // An empty string means success; otherwise the future carries the error text.
  ASSERT_EQ(await(PlanOutput::exportMarkedPlan(path, marks, target), 30000), QString());

  const std::unique_ptr<Poppler::Document> written = openedPdf(target);
  ASSERT_TRUE(written);
  ASSERT_EQ(written->numPages(), 3);
  QList<QImage> images;
  for (int i = 0; i < 3; ++i) {
    const std::unique_ptr<Poppler::Page> page = written->page(i);
    EXPECT_NEAR(page->pageSizeF().width(), source[i].size.width(), 0.5) << "page " << i + 1;
    EXPECT_NEAR(page->pageSizeF().height(), source[i].size.height(), 0.5) << "page " << i + 1;
    images.append(page->renderToImage(72, 72));  // one pixel per point
  }
  // Page 2: red on the rectangle's left and top edges, none inside it or elsewhere.
  const QImage& second = images[1];
  // The strip covers x 294 to 301 around the edge at 297.75. It is 200 rows high, so a continuous
  // line gives at least one red pixel in each, twice what is asked for.
  EXPECT_GT(countPixels(second, QRect(294, 300, 8, 200), isRed), 100);
  EXPECT_GT(countPixels(second, QRect(400, 207, 400, 8), isRed), 200);
  EXPECT_EQ(countPixels(second, QRect(320, 230, 550, 380), isRed), 0);
  EXPECT_EQ(countPixels(second, QRect(0, 0, 280, 842), isRed), 0);
  EXPECT_EQ(countPixels(second, second.rect(), isGreen), 0);
  // The page itself is still there under the marks.
  EXPECT_GT(countPixels(second, QRect(40, 35, 120, 30), [](QColor c) { return c.value() < 100; }), 20);
  // Page 1 has its line and nothing of page 2's mark; page 3 has no mark at all.
  EXPECT_GT(countPixels(images[0], QRect(100, 417, 400, 8), isGreen), 300);
  EXPECT_EQ(countPixels(images[0], images[0].rect(), isRed), 0);
  EXPECT_EQ(countPixels(images[2], images[2].rect(), isRed), 0);
  EXPECT_EQ(countPixels(images[2], images[2].rect(), isGreen), 0);
}

TEST(PlanOutput, ExportWithoutMarksKeepsEveryPage) {
  QTemporaryDir dir;
  const QString path = writtenPdf(dir, velmora::testing::samplePlan(4));
  const QString target = dir.filePath(QStringLiteral("plain.pdf"));
  ASSERT_EQ(await(PlanOutput::exportMarkedPlan(path, {}, target), 30000), QString());
  const std::unique_ptr<Poppler::Document> written = openedPdf(target);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->numPages(), 4);
}

TEST(PlanOutput, PrintFitsEachPageOnA4TurnedTheWayItIsWider) {
  QTemporaryDir dir;
  const QString path = writtenPdf(
      dir, {outputPage(1191, 842, QStringLiteral("quer")), outputPage(595, 842, QStringLiteral("hoch")),
            outputPage(500, 500, QStringLiteral("quadratisch"))});
  MarksByPage marks;
  marks[3] = {outputMark("rect", 0.1, 0.1, 0.9, 0.9, kRed)};

  // The result pairs the PDF's bytes with an error text. The empty page list selects the whole
  // document, as the three pages below confirm.
  const auto [pdf, error] = await(PlanOutput::composeForPrint(path, marks, {}), 30000);
  ASSERT_EQ(error, QString());
  const std::unique_ptr<Poppler::Document> printed = openedPdf(pdf);
  ASSERT_TRUE(printed);
  ASSERT_EQ(printed->numPages(), 3);
  // A4 in points, width first. The square page is expected in landscape, like the wide one.
  const QList<QSizeF> a4 = {{841.89, 595.28}, {595.28, 841.89}, {841.89, 595.28}};
  for (int i = 0; i < 3; ++i) {
    const QSizeF size = printed->page(i)->pageSizeF();
    EXPECT_NEAR(size.width(), a4[i].width(), 1) << "page " << i + 1;
    EXPECT_NEAR(size.height(), a4[i].height(), 1) << "page " << i + 1;
  }
  // The square page, scaled to the paper's height within the margins (583 pt) and centred (from
  // 129 pt): the rectangle's sides stand at 129 + 58 and 129 + 525 pt, nothing is drawn beside it.
  const QImage square = printed->page(2)->renderToImage(144, 144);
  const int height = square.height();
  // At 144 dpi a point is two pixels, so the sides at 187 and 654 pt fall on x = 374 and 1308,
  // inside the two strips. Starting 300 pixels from top and bottom keeps the rectangle's
  // horizontal edges out of the count.
  EXPECT_GT(countPixels(square, QRect(370, 300, 12, height - 600), isRed), 500);
  EXPECT_GT(countPixels(square, QRect(1302, 300, 12, height - 600), isRed), 500);
  EXPECT_EQ(countPixels(square, QRect(0, 0, 360, height), isRed), 0);
  EXPECT_EQ(countPixels(square, QRect(390, 260, 900, height - 520), isRed), 0);
  EXPECT_EQ(countPixels(square, QRect(1320, 0, square.width() - 1320, height), isRed), 0);

  // Only the chosen pages, in page order.
  const auto [chosen, chosenError] = await(PlanOutput::composeForPrint(path, marks, {3, 2}), 30000);
  ASSERT_EQ(chosenError, QString());
  const std::unique_ptr<Poppler::Document> two = openedPdf(chosen);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->numPages(), 2);
  // The pages were asked for as 3, 2. The upright page 2 must still come first and the square page
  // 3, on landscape paper, second.
  EXPECT_LT(two->page(0)->pageSizeF().width(), two->page(0)->pageSizeF().height());
  EXPECT_GT(two->page(1)->pageSizeF().width(), two->page(1)->pageSizeF().height());
}

TEST(PlanOutput, FailedExportSaysWhyAndLeavesNoFile) {
  QTemporaryDir dir;
  const QString path =
      writtenPdf(dir, {outputPage(595, 842, QStringLiteral("1")), outputPage(595, 842, QStringLiteral("2"))});
  PlanAnnotation broken = outputMark("image", 0.1, 0.1, 0.3, 0.3, kRed);
  broken.image = QStringLiteral("aGVsbG8=");  // Base64, but not an image
  // A mark that does decode. It stands on page 1 and ahead of the broken one on page 2, so the
  // error has to name the page of the mark that really failed.
  PlanAnnotation fine = outputMark("image", 0.1, 0.1, 0.3, 0.3, kRed);
  {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    fine.image = QString::fromLatin1(bytes.toBase64());
  }
  struct Case {
    const char* name;
    QString document;
    MarksByPage marks;
    QString target;
    // Only a part of the message is compared, which leaves its wording free.
    QString errorMentions;
  };
  const QList<Case> cases = {
      {"target folder missing",
       path,
       {},
       dir.filePath(QStringLiteral("missing/marked.pdf")),
       QStringLiteral("marked.pdf")},
      {"undecodable image",
       path,
       {{1, {fine}}, {2, {fine, broken}}},
       dir.filePath(QStringLiteral("marked.pdf")),
       QStringLiteral("page 2")},
      {"document missing",
       dir.filePath(QStringLiteral("gone.pdf")),
       {},
       dir.filePath(QStringLiteral("marked.pdf")),
       QStringLiteral("gone.pdf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString error = await(PlanOutput::exportMarkedPlan(c.document, c.marks, c.target), 30000);
    EXPECT_TRUE(error.contains(c.errorMentions)) << error.toStdString();
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("plan.pdf")});
  }
}

namespace {

// Takes the first bytes and then refuses, like a full disk.
class FullDevice : public QIODevice {
 public:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 size) override {
    // A write is taken whole or not at all. With 4000 bytes taken, 96 more still fit, while 97 are
    // refused and leave the count unchanged.
    if (m_taken + size > 4096) {
      setErrorString(QStringLiteral("No space left on device"));
      return -1;
    }
    m_taken += size;
    return size;
  }

 private:
  qint64 m_taken = 0;
};

}  // namespace

TEST(PlanOutput, ADeviceThatStopsTakingBytesIsAnError) {
  QTemporaryDir dir;
  const QString path = writtenPdf(dir, velmora::testing::samplePlan(2));
  // Handed over unopened. QIODevice refuses writes to a closed device before writeData is reached,
  // so the expected message can appear only if compose opens it. The device must also outlive the
  // awaited work.
  FullDevice device;
  const QString error = await(PlanOutput::compose({path, {}, {}, false}, &device), 30000);
  EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();

  QBuffer readOnly;
  readOnly.open(QIODevice::ReadOnly);
  // This buffer is already open, but only for reading. Any error text will do here.
  EXPECT_FALSE(await(PlanOutput::compose({path, {}, {}, false}, &readOnly), 30000).isEmpty());
}

TEST(PlanOutput, CancelledExportStopsAndSavesNothing) {
  QTemporaryDir dir;
  const QString path = writtenPdf(dir, velmora::testing::samplePlan(20));
  const QString target = dir.filePath(QStringLiteral("marked.pdf"));
  QFuture<QString> exporting = PlanOutput::exportMarkedPlan(path, {}, target);
  QFutureWatcher<QString> watcher;
  int range = 0;
  int highest = 0;
  // Both signals are connected before setFuture, since progress reported earlier could otherwise
  // be missed.
  QObject::connect(&watcher, &QFutureWatcherBase::progressRangeChanged, [&](int, int max) { range = max; });
  QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, [&](int value) {
    highest = std::max(highest, value);
    // The watcher's signals arrive through the event loop, so the worker may be some pages further
    // when the cancel reaches it. Twenty pages leave room for that delay.
    if (value >= 1) exporting.cancel();
  });
  watcher.setFuture(exporting);
  WAIT_TRUE(exporting.isFinished(), 60000);
  EXPECT_EQ(range, 20);
  EXPECT_GE(highest, 1);
  // Reaching 20 would mean that the whole document was processed despite the cancel.
  EXPECT_LT(highest, 20);
  EXPECT_TRUE(exporting.isCanceled());
  EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("plan.pdf")});
}

TEST(PlanOutput, ExportIsNamedByTheDayAndFallsBackToTheDocumentsFolder) {
  // A fixed day keeps the test independent of today; its one-digit month and day show the padding
  // to 03 and 05.
  const QDate day(2024, 3, 5);
  EXPECT_EQ(PlanOutput::defaultFileName(day), QStringLiteral("Verteilerplan_markiert_2024-03-05.pdf"));
  EXPECT_EQ(PlanOutput::exportTarget(QStringLiteral("/tmp/chosen.pdf"), day),
            QStringLiteral("/tmp/chosen.pdf"));
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(PlanOutput::exportTarget({}, day),
            QDir(documents).filePath(QStringLiteral("Verteilerplan_markiert_2024-03-05.pdf")));
  // The folder has to exist once the target is named, because an export into a missing folder
  // fails.
  EXPECT_TRUE(QDir(documents).exists());
}

TEST(PrintRangeDialog, PrintGivesThePagesOfTheChoiceOrStaysOpen) {
  struct Case {
    const char* choice;
    const char* typed;
    QList<int> pages;
    bool accepted;
  };
  // The dialog opens on page 2 of 5. From "3, 1-2, 2, 9" the repeated 2 and the 9 beyond the end
  // are dropped and the rest sorted, giving 1, 2, 3. The backward range "4-2" and an empty field
  // yield no page, so the dialog stays open.
  const QList<Case> cases = {
      {"currentPageChoice", "", {2}, true},
      {"allPagesChoice", "", {1, 2, 3, 4, 5}, true},
      {"selectedPagesChoice", "3, 1-2, 2, 9", {1, 2, 3}, true},
      {"selectedPagesChoice", "4-2", {}, false},
      {"selectedPagesChoice", "", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " " + c.typed);
    PrintRangeDialog dialog(2, 5);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A widget has keyboard focus only in the active window, so the hasFocus check below depends
    // on this.
    QApplication::setActiveWindow(&dialog);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("pagesField"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("currentPageChoice"))->isChecked());
    EXPECT_FALSE(field->isVisible());
    dialog.findChild<QRadioButton*>(QString::fromLatin1(c.choice))->click();
    const bool selected = QLatin1String(c.choice) == QLatin1String("selectedPagesChoice");
    EXPECT_EQ(field->isVisible(), selected);
    if (selected) {
      EXPECT_TRUE(field->hasFocus());
    }
    // For the first two choices the typed text is empty, so nothing is sent to the hidden field.
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    dialog.findChild<QPushButton*>(QStringLiteral("mainButton"))->click();
    EXPECT_EQ(dialog.pages(), c.pages);
    EXPECT_EQ(dialog.isVisible(), !c.accepted);
    // Rejected is also the result of a dialog that was never closed, so the visibility check above
    // is what shows that a refused choice kept it open.
    EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
  }
}
