#pragma once

// Small PDF documents made to measure for tests, screenshots and benchmarks: pages of a given size
// with texts in Helvetica (Latin-1) and link annotations, internal (a page and a destination) or
// to an address. Qt's PDF writer makes no internal links, so these are written by hand.

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>

namespace velmora::testing {

struct PdfText {
  QPointF at;  // the start of the text's base line, in points from the page's top left
  QString text;
  double size = 12;
};

struct PdfLink {
  QRectF area;     // in points from the page's top left
  int toPage = 0;  // counted from 1; 0 for an address
  // The destination's kind as PDF names it ("XYZ", "Fit", "FitH", "FitR", …) and its parameters
  // in the PDF's own coordinates (points, origin bottom left); NaN writes null.
  QString kind = QStringLiteral("XYZ");
  QList<double> params;
  QString uri;  // an address, when toPage is 0
};

struct PdfPage {
  QSizeF size{595, 842};  // A4 portrait
  QList<PdfText> texts;
  QList<PdfLink> links;
};

inline constexpr double kPdfNull = std::numeric_limits<double>::quiet_NaN();

namespace pdf_builder_detail {

inline QByteArray number(double value) {
  if (std::isnan(value)) return "null";
  return QByteArray::number(value, 'f', 2);
}

inline QByteArray literal(const QString& text) {
  QByteArray out = "(";
  for (const char c : text.toLatin1()) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

}  // namespace pdf_builder_detail

inline QByteArray makePdf(const QList<PdfPage>& pages) {
  using namespace pdf_builder_detail;
  // Objects: 1 catalog, 2 page tree, 3 font, then per page: page, content, its links.
  QList<QByteArray> objects = {"", "", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                       "/Encoding /WinAnsiEncoding >>"};
  QList<int> pageIds;
  int next = 4;
  for (const PdfPage& page : pages) {
    pageIds.append(next);
    next += 2 + int(page.links.size());
  }
  QByteArray kids;
  for (int id : pageIds) kids += QByteArray::number(id) + " 0 R ";
  objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";

  for (qsizetype p = 0; p < pages.size(); ++p) {
    const PdfPage& page = pages[p];
    const double height = page.size.height();
    const int id = pageIds[p];
    QByteArray annots;
    for (qsizetype l = 0; l < page.links.size(); ++l) annots += QByteArray::number(id + 2 + int(l)) + " 0 R ";
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(page.size.width()) + " " +
                   number(height) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                   QByteArray::number(id + 1) + " 0 R /Annots [" + annots + "] >>");
    QByteArray content;
    for (const PdfText& text : page.texts)
      content += "BT /F1 " + number(text.size) + " Tf " + number(text.at.x()) + " " + number(height - text.at.y()) +
                 " Td " + literal(text.text) + " Tj ET\n";
    objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    for (const PdfLink& link : page.links) {
      const QRectF& a = link.area;
      QByteArray annot = "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + number(a.left()) + " " +
                         number(height - a.bottom()) + " " + number(a.right()) + " " + number(height - a.top()) +
                         "] ";
      if (link.toPage > 0) {
        QByteArray params;
        for (double value : link.params) params += " " + number(value);
        annot += "/Dest [" + QByteArray::number(pageIds.value(link.toPage - 1)) + " 0 R /" + link.kind.toLatin1() +
                 params + "] >>";
      } else {
        annot += "/A << /S /URI /URI " + literal(link.uri) + " >> >>";
      }
      objects.append(annot);
    }
  }

  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// A plan of `count` A3 landscape pages: a title per page ("Verteiler Seite n"), a few rows of
// designations ("-X1:n", "Kabel W10n", …), and on page 1 a link to every later page (up to 20).
inline QList<PdfPage> samplePlan(int count, const QString& title = QStringLiteral("Verteiler")) {
  QList<PdfPage> pages;
  for (int n = 1; n <= count; ++n) {
    PdfPage page;
    page.size = {1191, 842};
    page.texts.append({{60, 80}, QStringLiteral("%1 Seite %2").arg(title).arg(n), 24});
    for (int row = 0; row < 12; ++row) {
      const double y = 150 + row * 50;
      page.texts.append({{60, y}, QStringLiteral("-X%1:%2").arg(n).arg(row + 1)});
      page.texts.append({{260, y}, QStringLiteral("Kabel W%1%2").arg(n).arg(row, 2, 10, QLatin1Char('0'))});
      page.texts.append({{520, y}, QStringLiteral("Pumpe P%1.%2").arg(n).arg(row + 1)});
    }
    pages.append(page);
  }
  for (int target = 2; target <= std::min(count, 21); ++target) {
    const double y = 150 + (target - 2) * 30;
    pages[0].texts.append({{800, y}, QStringLiteral("-> Seite %1").arg(target), 12});
    pages[0].links.append({QRectF(795, y - 14, 120, 20), target, QStringLiteral("XYZ"), {0, 700, kPdfNull}, {}});
  }
  return pages;
}

}  // namespace velmora::testing
