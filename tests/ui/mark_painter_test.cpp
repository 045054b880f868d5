// The marks drawn over a plan page: each kind where its points say, in its colour, an image from
// the decoded images or a grey box while it is not decoded, and the selection frame.

#include "ui/pdf/mark_painter.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QPainter>

using namespace velmora;

namespace {

PlanAnnotation mark(const char* type, double x1, double y1, double x2, double y2,
                    qint64 colour = 0xFFFF1744) {
  PlanAnnotation a;
  a.type = QString::fromLatin1(type);
  a.x1 = x1;
  a.y1 = y1;
  a.x2 = x2;
  a.y2 = y2;
  a.color = colour;
  return a;
}

QString pngBase64(const QColor& colour) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

QImage painted(const QList<PlanAnnotation>& marks, const MarkImages& images = {}) {
  QImage page(400, 300, QImage::Format_ARGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  paintMarks(painter, marks, page.size(), images);
  return page;
}

}  // namespace

TEST(MarkPainter, EachKindStandsWhereItsPointsSay) {
  const QString blue = pngBase64(Qt::blue);
  MarkImages images;
  images.insert(blue, MarkImages::decode(blue));
  PlanAnnotation text = mark("text", 0.5, 0.5, 0.5, 0.5, 0xFF000000);
  text.text = QStringLiteral("MMMM");
  PlanAnnotation picture = mark("image", 0.75, 0.0, 1.0, 0.25);
  picture.image = blue;
  PlanAnnotation pending = mark("image", 0.0, 0.75, 0.25, 1.0);
  pending.image = pngBase64(Qt::green);  // not decoded yet
  const QImage page = painted({mark("line", 0.0, 0.5, 0.25, 0.5, 0xFF00E676),
                               mark("rect", 0.1, 0.1, 0.3, 0.2), text, picture, pending},
                              images);
  EXPECT_EQ(page.pixelColor(50, 150), QColor(0x00, 0xE6, 0x76));  // on the line
  EXPECT_EQ(page.pixelColor(40, 30), QColor(0xFF, 0x17, 0x44));   // the rectangle's top left corner
  EXPECT_EQ(page.pixelColor(80, 45), QColor(Qt::white));          // inside it: outlined only
  EXPECT_EQ(page.pixelColor(350, 30), QColor(Qt::blue));          // the decoded image
  EXPECT_EQ(page.pixelColor(50, 260), QColor(Qt::white));  // not decoded: a faint white box, not the image
  bool textInk = false;                                    // the text's letters right and below its anchor
  for (int x = 200; x < 240 && !textInk; ++x)
    for (int y = 150; y < 170 && !textInk; ++y) textInk = page.pixelColor(x, y).value() < 100;
  EXPECT_TRUE(textInk);
}

TEST(MarkPainter, ImagesAreKeptByTheirWholeText) {
  const QString red = pngBase64(Qt::red);
  const QString blue = pngBase64(Qt::blue);
  MarkImages images;
  images.insert(red, MarkImages::decode(red));
  EXPECT_TRUE(images.contains(red));
  EXPECT_FALSE(images.contains(blue));
  EXPECT_EQ(MarkImages::keyOf(red).size(), 32);
  EXPECT_NE(MarkImages::keyOf(red), MarkImages::keyOf(blue));
  EXPECT_TRUE(MarkImages::decode(QStringLiteral("not base64 !")).isNull());
  EXPECT_TRUE(MarkImages::decode(QStringLiteral("aGVsbG8=")).isNull());  // Base64, but no image
}

TEST(MarkPainter, TheSelectionFramesTheMarkSixPixelsOut) {
  QImage page(400, 300, QImage::Format_ARGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  paintSelection(painter, mark("rect", 0.25, 0.25, 0.5, 0.5), page.size());
  painter.end();
  // Cyan where antialiasing leaves it a little lighter.
  const auto cyan = [&page](int x, int y) {
    const QColor c = page.pixelColor(x, y);
    return c.red() < 100 && c.green() > 180 && c.blue() > 200;
  };
  EXPECT_TRUE(cyan(94, 120));  // the left edge, 6 px out
  EXPECT_TRUE(cyan(96, 71));   // inside a corner dot
  EXPECT_FALSE(cyan(100, 120));
  EXPECT_EQ(page.pixelColor(150, 110), QColor(Qt::white));
}
