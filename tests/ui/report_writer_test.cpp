/*
 * Tables generated here go through ReportWriter to PDF bytes, which Poppler reads back so that
 * page count, page size and text can be checked on the finished document. The printing tests feed
 * such bytes to PrintHelper with a QPrinter redirected into a PDF file, so a printed page can be
 * counted like a written one. With the dialog, the result arrives in a future: the test finds the
 * dialog below its parent widget, redirects that dialog's printer, closes it and only then awaits
 * the outcome. An empty outcome string stands for success and for cancelling alike, and a filled
 * one is the error message.
 */
#include "ui/pdf/report_writer.h"
#include "support/await.h"
#include "support/qt_printers.h"
#include "ui/pdf/print_helper.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using velmora::testing::await;

namespace {

// Unreadable bytes give -1, which no real document can have, so a failed load cannot pass for an
// empty document.
int pageCount(const QByteArray& pdf) {
  const auto document = Poppler::Document::loadFromData(pdf);
  return document ? document->numPages() : -1;
}

int pageCount(const QString& path) {
  const auto document = Poppler::Document::load(path);
  return document ? document->numPages() : -1;
}

void toFile(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
}

// The print dialog over the parent, once it has opened.
QPrintDialog* openedDialog(QWidget& parent) {
  // The wait runs the event loop for up to five seconds, since the dialog need not exist yet when
  // the print call returns. The result is null on timeout, so callers assert on it before using
  // it.
  QPrintDialog* dialog = nullptr;
  const bool opened =
      QTest::qWaitFor([&] { return (dialog = parent.findChild<QPrintDialog*>()) != nullptr; }, 5000);
  return opened ? dialog : nullptr;
}

// Accepts the dialog as a user who chose to print into a PDF file.
void printToFile(QPrintDialog* dialog, const QString& path) {
  // The printer has to be redirected before done(), because acceptance starts the job on this
  // printer. Closing through done() sets the result directly instead of going through the dialog's
  // accept().
  toFile(*dialog->printer(), path);
  dialog->done(QDialog::Accepted);
}

Report tagReport(int rows) {
  Report report;
  report.heading = QStringLiteral("Velmora — Tag-Browser");
  report.columns = {"#", "Variable / Tag-Name", "Typ", "Dim", "Byte", "Instance", "Beschreibung"};
  report.columnWeights = {0.5, 4, 1.5, 1, 0.8, 1, 4};
  // Rows count from 1, and row 7 alone has a description, so a test that looks for that text needs
  // at least seven rows. Each row fills all seven columns: the first is "1", "Pump1.Speed",
  // "REAL", "", "4", "#12" and an empty cell.
  for (int i = 1; i <= rows; ++i)
    report.rows.append({QString::number(i), QStringLiteral("Pump%1.Speed").arg(i), "REAL", "", "4", "#12",
                        i == 7 ? QStringLiteral("Drehzahl Pumpe – Vorlauf") : QString()});
  return report;
}

}  // namespace

TEST(ReportWriter, WritesAnA4LandscapeTableThatFlowsOverPages) {
  const QByteArray pdf = ReportWriter::write(tagReport(200));
  ASSERT_FALSE(pdf.isEmpty());
  auto document = Poppler::Document::loadFromData(pdf);
  ASSERT_TRUE(document);
  EXPECT_GT(document->numPages(), 2);
  const auto first = document->page(0);
  // A4 is 297 by 210 mm, about 841.9 by 595.3 points, hence the comparison within one point.
  EXPECT_NEAR(first->pageSizeF().width(), ReportWriter::kPageWidthPt, 1.0);
  EXPECT_NEAR(first->pageSizeF().height(), ReportWriter::kPageHeightPt, 1.0);
  // Poppler takes an empty rectangle as the whole page.
  const QString text = first->text(QRectF());
  EXPECT_TRUE(text.contains(QStringLiteral("Velmora — Tag-Browser")));
  EXPECT_TRUE(text.contains(QStringLiteral("Drehzahl Pumpe – Vorlauf")));
  // The header row is repeated on the following pages, and every row is somewhere.
  const QString last = document->page(document->numPages() - 1)->text(QRectF());
  // The column title can only come from a repeated header, as no row contains this word. Row 200
  // on the last page shows that the table was not cut off at its end.
  EXPECT_TRUE(last.contains(QStringLiteral("Beschreibung")));
  EXPECT_TRUE(last.contains(QStringLiteral("Pump200.Speed")));
  // Nothing is drawn into the 2 cm margins.
  for (const auto& box : first->textList())
    EXPECT_GE(box->boundingBox().left(), ReportWriter::kMarginPt - 1) << box->text().toStdString();
}

TEST(ReportWriter, CellsWrapBetweenWordsAndImageGroupsFollowUnderTheirHeading) {
  Report report = tagReport(3);
  // This sentence is far too long for the narrow type column. Finding "Sicherung" unbroken in the
  // page text further down shows that the lines break between words.
  report.rows[0][2] = QStringLiteral("Hupe nicht hörbar, Sicherung F3 prüfen und Klemmen nachziehen");
  QImage image(60, 40, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so it is filled before it is encoded.
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  report.imagesHeading = QStringLiteral("Fotos");
  // Enough groups to fill more than a page; the second picture of each does not decode.
  for (int i = 1; i <= 12; ++i)
    report.imageGroups.append({QStringLiteral("Gruppe %1").arg(i), {png, QByteArray("kein Bild"), png}});
  const auto document = Poppler::Document::loadFromData(ReportWriter::write(report));
  ASSERT_TRUE(document);
  ASSERT_GT(document->numPages(), 2);
  EXPECT_TRUE(document->page(0)->text(QRectF()).contains(QStringLiteral("Sicherung")));
  // The heading starts the page of the first caption; every caption is somewhere.
  QString all;
  for (int p = 0; p < document->numPages(); ++p) {
    const QString text = document->page(p)->text(QRectF());
    if (text.contains(QStringLiteral("Fotos"))) {
      EXPECT_TRUE(text.contains(QStringLiteral("Gruppe 1")));
    }
    // The page on which a caption lands depends on the layout, so the text of all pages is joined
    // before the captions are looked up.
    all += text;
  }
  for (int i = 1; i <= 12; ++i) EXPECT_TRUE(all.contains(QStringLiteral("Gruppe %1").arg(i))) << i;
  // Without groups there is no heading.
  EXPECT_FALSE(Poppler::Document::loadFromData(ReportWriter::write(tagReport(3)))
                   ->page(0)
                   ->text(QRectF())
                   .contains(QStringLiteral("Fotos")));
}

TEST(ReportWriter, ATableWithoutColumnsIsAnError) {
  QString error;
  // Failure shows twice: in the empty result and in the message written through the optional
  // pointer, which the other tests leave out.
  EXPECT_TRUE(ReportWriter::write(Report{}, &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(PrintHelper, PrintsEveryPageAndRefusesBrokenBytes) {
  const QByteArray pdf = ReportWriter::write(tagReport(120));
  const int pages = pageCount(pdf);
  ASSERT_GE(pages, 2);

  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  toFile(printer, dir.filePath(QStringLiteral("printed.pdf")));
  QList<QPair<int, int>> steps;
  // Returning true lets the job go on to its next page.
  const auto progress = [&steps](int printed, int total) {
    steps.append({printed, total});
    return true;
  };
  ASSERT_EQ(PrintHelper::printPdf(printer, pdf, 50, progress), QString());
  EXPECT_EQ(pageCount(dir.filePath(QStringLiteral("printed.pdf"))), pages);
  // There is one report before the first page and one after each page: five pages would give six
  // steps, from (0, 5) to (5, 5).
  ASSERT_EQ(steps.size(), pages + 1);
  EXPECT_EQ(steps.first(), qMakePair(0, pages));
  EXPECT_EQ(steps.last(), qMakePair(pages, pages));

  QPrinter other(QPrinter::HighResolution);
  toFile(other, dir.filePath(QStringLiteral("broken.pdf")));
  EXPECT_FALSE(PrintHelper::printPdf(other, "not a pdf", 50).isEmpty());
  // A file here would mean that output had started before the bytes were found to be unreadable.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("broken.pdf"))));
}

TEST(PrintHelper, TheDialogLeavesTheCallerFreeAndTheWorkerPrintsOnceAccepted) {
  QWidget parent;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  const QByteArray pdf = ReportWriter::write(tagReport(120));
  const QFuture<QString> outcome = PrintHelper::printWithDialog(&parent, pdf, QPageLayout::Landscape);
  QPrintDialog* dialog = openedDialog(parent);
  ASSERT_NE(dialog, nullptr);
  // The call has returned while the dialog is still open, so the future must stay pending until
  // the user decides.
  EXPECT_FALSE(outcome.isFinished());
  printToFile(dialog, path);
  EXPECT_EQ(await(outcome), QString());
  EXPECT_EQ(pageCount(path), pageCount(pdf));
  WAIT_TRUE(parent.findChildren<QDialog*>().isEmpty());  // no dialog stays behind
}

TEST(PrintHelper, ThePrinterTakesTheOrientationTheReportWasLaidOutIn) {
  // Each pass has a parent of its own, so the lookup cannot find the dialog of the previous pass.
  for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    QWidget parent;
    Report report = tagReport(3);
    report.orientation = orientation;
    const QFuture<QString> outcome =
        PrintHelper::printWithDialog(&parent, ReportWriter::write(report), orientation);
    QPrintDialog* dialog = openedDialog(parent);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->printer()->pageLayout().orientation(), orientation);
    dialog->done(QDialog::Rejected);
    EXPECT_EQ(await(outcome), QString());
  }
}

TEST(PrintHelper, CancellingPrintsNothingMoreAndABrokenDocumentFailsAfterTheDialog) {
  QWidget parent;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));

  // Cancelling the print dialog.
  QFuture<QString> outcome =
      PrintHelper::printWithDialog(&parent, ReportWriter::write(tagReport(120)), QPageLayout::Landscape);
  ASSERT_NE(openedDialog(parent), nullptr);
  openedDialog(parent)->done(QDialog::Rejected);
  EXPECT_EQ(await(outcome), QString());
  EXPECT_FALSE(QFile::exists(path));

  // Cancelling the progress as soon as it shows stops the worker before the last of many pages.
  const QByteArray longReport = ReportWriter::write(tagReport(3000));
  // The report has 3000 rows so that the job is still running when its progress dialog gets
  // cancelled.
  outcome = PrintHelper::printWithDialog(&parent, longReport, QPageLayout::Landscape);
  ASSERT_NE(openedDialog(parent), nullptr);
  printToFile(openedDialog(parent), path);
  QDialog* progress = nullptr;
  const auto progressShown = [&] {
    // QPrintDialog is a QDialog as well and may still be a child after it was accepted, so it is
    // filtered out and what remains is the progress dialog.
    for (QDialog* dialog : parent.findChildren<QDialog*>())
      if (!qobject_cast<QPrintDialog*>(dialog)) progress = dialog;
    return progress != nullptr;
  };
  ASSERT_TRUE(QTest::qWaitFor(progressShown, 5000));
  progress->reject();
  EXPECT_EQ(await(outcome), QString());
  // A file that is missing or unreadable counts as -1 and satisfies this too: how far the worker
  // got is left open, only the full page count is ruled out.
  EXPECT_LT(pageCount(path), pageCount(longReport));

  // A document that cannot be read fails once the dialog is accepted, and prints nothing.
  QFile::remove(path);
  // The file of the cancelled job has been removed by now, so the final check speaks for this job
  // alone.
  outcome = PrintHelper::printWithDialog(&parent, "not a pdf", QPageLayout::Landscape);
  ASSERT_NE(openedDialog(parent), nullptr);
  printToFile(openedDialog(parent), path);
  // The expected text goes through PrintHelper's own translation context, so it matches in
  // whatever language is active.
  EXPECT_EQ(await(outcome), PrintHelper::tr("The document cannot be read."));
  EXPECT_FALSE(QFile::exists(path));
}
