#include "ui/pdf/report_writer.h"
#include "support/qt_printers.h"
#include "ui/pdf/print_helper.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <QPrinter>
#include <QTemporaryDir>

using namespace velmora;

namespace {

Report tagReport(int rows) {
  Report report;
  report.heading = QStringLiteral("Velmora — Tag-Browser");
  report.columns = {"#", "Variable / Tag-Name", "Typ", "Dim", "Byte", "Instance", "Beschreibung"};
  report.columnWeights = {0.5, 4, 1.5, 1, 0.8, 1, 4};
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
  EXPECT_NEAR(first->pageSizeF().width(), ReportWriter::kPageWidthPt, 1.0);
  EXPECT_NEAR(first->pageSizeF().height(), ReportWriter::kPageHeightPt, 1.0);
  const QString text = first->text(QRectF());
  EXPECT_TRUE(text.contains(QStringLiteral("Velmora — Tag-Browser")));
  EXPECT_TRUE(text.contains(QStringLiteral("Drehzahl Pumpe – Vorlauf")));
  // The header row is repeated on the following pages, and every row is somewhere.
  const QString last = document->page(document->numPages() - 1)->text(QRectF());
  EXPECT_TRUE(last.contains(QStringLiteral("Beschreibung")));
  EXPECT_TRUE(last.contains(QStringLiteral("Pump200.Speed")));
  // Nothing is drawn into the 2 cm margins.
  for (const auto& box : first->textList())
    EXPECT_GE(box->boundingBox().left(), ReportWriter::kMarginPt - 1) << box->text().toStdString();
}

TEST(ReportWriter, ATableWithoutColumnsIsAnError) {
  QString error;
  EXPECT_TRUE(ReportWriter::write(Report{}, &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(PrintHelper, PrintsEveryPageAndRefusesBrokenBytes) {
  const QByteArray pdf = ReportWriter::write(tagReport(120));
  QString error;
  const QList<QImage> pages = PrintHelper::renderPages(pdf, 50, &error);
  ASSERT_GE(pages.size(), 2) << error.toStdString();

  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
  ASSERT_TRUE(PrintHelper::printPages(printer, pages, &error));
  auto printed = Poppler::Document::load(dir.filePath(QStringLiteral("printed.pdf")));
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->numPages(), int(pages.size()));

  EXPECT_TRUE(PrintHelper::renderPages("not a pdf", 50, &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}
