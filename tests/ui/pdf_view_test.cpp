/*
 * Drives a shown PDF view and its tile cache with documents built in a temporary folder. Opening
 * and rendering finish some time after the call, so the tests start a document, wait for its
 * signal and then read geometry, pixels or scroll positions. Spots on a page are found through the
 * view's own conversion from page points to viewport pixels. The cache test needs no view, and the
 * overlay test reads the order of calls from a log that two recorders share.
 */
#include "ui/pdf/pdf_view.h"
#include "support/await.h"
#include "support/pdf_builder.h"
#include "ui/pdf/pdf_tile_cache.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace velmora;
using velmora::testing::makePdf;
using velmora::testing::PdfPage;
using velmora::testing::samplePlan;

namespace {

class PdfViewTest : public ::testing::Test {
 protected:
  // Declared before the view so that it is destroyed after it: the folder with the PDFs goes when
  // the view no longer exists.
  QTemporaryDir dir;
  PdfView view;

  void SetUp() override {
    view.resize(1200, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }

  // EXPECT instead of ASSERT, as ASSERT cannot stand in a function that returns a value. The file
  // is closed, and its bytes flushed, when it goes out of scope on return.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Opens the pages and waits until the view knows the document.
  void open(const QList<PdfPage>& pages) {
    // The spy's wait() counts signals that arrive while it runs, so documentReady has to come from
    // the event loop and not from inside setDocument. A failed ASSERT leaves this helper, but the
    // calling test goes on.
    QSignalSpy ready(&view, &PdfView::documentReady);
    view.setDocument(write(QStringLiteral("plan.pdf"), makePdf(pages)));
    ASSERT_TRUE(ready.wait(10000));
    settle();
  }

  // The scroll bars come and go one event-loop turn after the content's size changed.
  static void settle() { QCoreApplication::processEvents(); }

  void waitRendered() { WAIT_TRUE(view.visiblePagesRendered(), 10000); }

  // Takes the viewport without scroll bars, so with a device pixel ratio of 1 the image's
  // coordinates are those that toViewport gives.
  QImage grab() { return view.viewport()->grab().toImage(); }

  // sendEvent delivers at once, so the effect can be read on the next line. The first button is
  // the one that changed, the second the set held afterwards: a press passes left and left, a drag
  // none and left, a release left and none.
  void sendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
  }
};

// The share of the pixels in the area (viewport coordinates) that are dark, and that are white.
struct PdfInk {
  double dark = 0;
  double white = 0;
};
PdfInk pdfInkIn(const QImage& image, QRect area) {
  // Keeps pixel() inside the image. An area wholly outside becomes empty and the loops do not run;
  // max(all, 1) then makes both shares 0 instead of dividing by zero. Greys from 100 to 245 count
  // as neither dark nor white.
  area &= image.rect();
  int dark = 0, white = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const int grey = qGray(image.pixel(x, y));
      dark += grey < 100;
      white += grey > 245;
      ++all;
    }
  return {double(dark) / std::max(all, 1), double(white) / std::max(all, 1)};
}

TEST_F(PdfViewTest, OpensAFileWithItsPageCountAndSizes) {
  QSignalSpy ready(&view, &PdfView::documentReady);
  QSignalSpy failed(&view, &PdfView::documentFailed);
  PdfPage portrait, landscape;
  landscape.size = {1191, 842};
  const QString path = write(QStringLiteral("two.pdf"), makePdf({portrait, landscape}));
  view.setDocument(path);
  ASSERT_TRUE(ready.wait(10000));
  EXPECT_EQ(ready.takeFirst().at(0).toInt(), 2);
  // Needed before the geometry is read, since a scroll bar that appears can narrow the viewport
  // the pages are fitted to.
  settle();
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(view.documentPath(), path);
  EXPECT_EQ(view.pageCount(), 2);
  EXPECT_EQ(view.pageSize(1), QSizeF(595, 842));
  EXPECT_EQ(view.pageSize(2), QSizeF(1191, 842));
  EXPECT_TRUE(view.pageSize(0).isEmpty());
  EXPECT_TRUE(view.pageSize(3).isEmpty());
  // Zoom 1 fits the widest page to the view, and narrower pages stand in the middle.
  const QRectF wide = view.pageRect(2), narrow = view.pageRect(1);
  // The fit leaves 8 pixels on either side: a viewport 1184 pixels wide would show the wide page
  // 1168 pixels wide.
  EXPECT_NEAR(wide.left(), 8, 1);
  EXPECT_NEAR(view.viewport()->width() - wide.right(), 8, 1);
  EXPECT_NEAR(narrow.center().x(), wide.center().x(), 1);
  EXPECT_NEAR(narrow.width() / wide.width(), 595.0 / 1191, 0.01);
}

TEST_F(PdfViewTest, TellsWhyAFileCannotBeOpened) {
  const struct {
    const char* name;
    QByteArray bytes;
    // False leaves the file unwritten, which sets the missing file apart from the empty one, as
    // both have no bytes.
    bool create;
  } cases[] = {
      {"missing.pdf", {}, false},
      {"garbage.pdf", "this is not a PDF document at all", true},
      {"empty.pdf", {}, true},
      {"cut.pdf", makePdf(samplePlan(2)).left(200), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = c.create ? write(c.name, c.bytes) : dir.filePath(c.name);
    // New spies for each case, so a signal of an earlier file is not counted; the view itself is
    // reused after the failure.
    QSignalSpy ready(&view, &PdfView::documentReady);
    QSignalSpy failed(&view, &PdfView::documentFailed);
    view.setDocument(path);
    ASSERT_TRUE(failed.wait(10000));
    const QString reason = failed.takeFirst().at(0).toString();
    EXPECT_TRUE(reason.contains(QLatin1String(c.name))) << reason.toStdString();
    EXPECT_TRUE(ready.isEmpty());
    EXPECT_EQ(view.pageCount(), 0);
  }
}

TEST_F(PdfViewTest, ANewDocumentReplacesTheOneStillOpening) {
  QSignalSpy ready(&view, &PdfView::documentReady);
  view.setDocument(write(QStringLiteral("first.pdf"), makePdf(samplePlan(3))));
  view.setDocument(write(QStringLiteral("second.pdf"), makePdf(samplePlan(5, QStringLiteral("Zweiter")))));
  ASSERT_TRUE(ready.wait(10000));
  // Also gives a late signal of the first file time to arrive, which would raise the count to 2.
  waitRendered();
  ASSERT_EQ(ready.size(), 1);
  EXPECT_EQ(ready.at(0).at(0).toInt(), 5);
  EXPECT_EQ(view.pageCount(), 5);
  // An empty path shows nothing.
  view.setDocument(QString());
  // Read without waiting: closing takes effect within the call, for page count, cached tiles and
  // page geometry alike.
  EXPECT_EQ(view.pageCount(), 0);
  EXPECT_EQ(view.cachedBytes(), 0);
  EXPECT_TRUE(view.pageRect(1).isEmpty());
}

TEST_F(PdfViewTest, CurrentPageFollowsNavigation) {
  QSignalSpy changed(&view, &PdfView::currentPageChanged);
  QSignalSpy ready(&view, &PdfView::documentReady);
  view.setDocument(write(QStringLiteral("plan.pdf"), makePdf(samplePlan(10))));
  view.goToPage(3);  // before the document is open: done once it is
  ASSERT_TRUE(ready.wait(10000));
  EXPECT_EQ(view.currentPage(), 3);
  EXPECT_EQ(view.pageRect(3).top(), 0);

  // Drops the signals from opening, so the count below covers the two calls to page 6; the second
  // changes nothing and must stay silent.
  changed.clear();
  view.goToPage(6);
  EXPECT_EQ(view.currentPage(), 6);
  view.goToPage(6);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 6);

  // The page filling most of the upper half counts, not the one at the very top.
  const int pageHeight = int(view.pageRect(6).height());
  // Leaves 100 pixels of page 6 at the top. The upper half of the view is about 400 pixels, so
  // after the gap page 7 fills nearly 300 of them and wins.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + pageHeight - 100);
  EXPECT_EQ(view.currentPage(), 7);

  view.goToPoint(4, 421);
  EXPECT_EQ(view.currentPage(), 4);
  EXPECT_NEAR(view.toViewport(4, QPointF(0, 421)).y(), 8, 1);

  const QRectF corner(1100, 780, 60, 40);  // the bottom right of page 8
  view.ensureVisible(8, corner);
  EXPECT_TRUE(QRectF(view.viewport()->rect()).contains(view.toViewport(8, corner)));
  const int y = view.verticalScrollBar()->value();
  view.ensureVisible(8, corner.translated(-10, -10));  // already in view: nothing moves
  EXPECT_EQ(view.verticalScrollBar()->value(), y);
}

TEST_F(PdfViewTest, PagePointsAndViewportPointsConvertBothWays) {
  open(samplePlan(4));
  for (const double zoom : {1.0, 2.5, 0.3}) {
    SCOPED_TRACE(zoom);
    view.setZoom(zoom);
    view.goToPoint(2, 300);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 3);
    for (const int page : {1, 2, 3}) {
      const QRectF rect = view.pageRect(page);
      if (!rect.intersects(QRectF(view.viewport()->rect()))) continue;
      EXPECT_EQ(view.toViewport(page, QPointF(0, 0)), rect.topLeft());
      EXPECT_EQ(view.toViewport(page, QRectF(QPointF(), view.pageSize(page))), rect);
      // pageAt has to answer beyond the viewport's edges too: at zoom 2.5 the page is about 2.5
      // times as wide as the view, so x = 1180 lies far to the right of what is shown.
      for (const QPointF point : {QPointF(10, 10), QPointF(600.5, 421.25), QPointF(1180, 830)}) {
        const auto hit = view.pageAt(view.toViewport(page, point));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->first, page);
        EXPECT_NEAR(hit->second.x(), point.x(), 1e-6);
        EXPECT_NEAR(hit->second.y(), point.y(), 1e-6);
      }
    }
    // Between two pages there is no page.
    const QPointF gap(view.pageRect(2).center().x(), view.pageRect(2).bottom() + 4);
    // The point lies 4 pixels below page 2, so the strip between pages must stay wider than that
    // at zoom 0.3 as well.
    EXPECT_FALSE(view.pageAt(gap).has_value());
  }
  EXPECT_TRUE(view.pageRect(0).isEmpty());
  EXPECT_TRUE(view.pageRect(5).isEmpty());
}

TEST_F(PdfViewTest, ZoomKeepsTheAnchorPointInPlace) {
  open(samplePlan(6));
  view.goToPage(3);
  const QPointF anchor(300, 250);
  const auto before = view.pageAt(anchor);
  ASSERT_TRUE(before.has_value());
  // The zooms follow one another without a reset, so rounding from one step carries into the next
  // and the sum must stay within a pixel.
  for (const double zoom : {2.0, 5.0, 0.5}) {
    SCOPED_TRACE(zoom);
    view.setZoom(zoom, anchor);
    EXPECT_EQ(view.zoom(), zoom);
    const QPointF now = view.toViewport(before->first, before->second);
    // Pages narrower than the view stand in its middle, whatever the anchor.
    if (view.horizontalScrollBar()->maximum() > 0) {
      EXPECT_NEAR(now.x(), anchor.x(), 1);
    }
    EXPECT_NEAR(now.y(), anchor.y(), 1);
  }
  view.setZoom(100);
  EXPECT_EQ(view.zoom(), PdfView::kMaxZoom);
  view.setZoom(0);
  EXPECT_EQ(view.zoom(), PdfView::kMinZoom);

  // Ctrl+wheel zooms one step around the pointer; the plain wheel scrolls.
  view.setZoom(1);
  view.goToPage(3);
  const auto under = view.pageAt(anchor);
  const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
    // The empty pixel delta leaves the angle delta to count; 120 is one notch, turned away from
    // the user, which scrolls towards the start.
    QWheelEvent event(anchor, view.viewport()->mapToGlobal(anchor), {}, {0, 120}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
  };
  wheel(Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(view.zoom(), 1.25);
  EXPECT_NEAR(view.toViewport(under->first, under->second).y(), anchor.y(), 1);
  const int y = view.verticalScrollBar()->value();
  wheel(Qt::NoModifier);
  EXPECT_DOUBLE_EQ(view.zoom(), 1.25);
  EXPECT_LT(view.verticalScrollBar()->value(), y);
}

TEST_F(PdfViewTest, KeysScrollAndZoom) {
  open(samplePlan(6));
  QScrollBar* bar = view.verticalScrollBar();
  const int page = bar->pageStep();
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    int scroll;  // where the bar stands afterwards, from the page 3 start
    double zoom;
  } cases[] = {
      {Qt::Key_PageDown, Qt::NoModifier, page, 1},  {Qt::Key_PageUp, Qt::NoModifier, -page, 1},
      {Qt::Key_Down, Qt::NoModifier, 40, 1},        {Qt::Key_Up, Qt::NoModifier, -40, 1},
      {Qt::Key_Plus, Qt::ControlModifier, 0, 1.25}, {Qt::Key_Minus, Qt::ControlModifier, 0, 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    view.setZoom(1);
    view.goToPage(3);
    const int start = bar->value();
    QTest::keyClick(&view, Qt::Key(c.key), c.modifiers);
    EXPECT_DOUBLE_EQ(view.zoom(), c.zoom);
    // A changed zoom rescales the content and with it the bar's position, so the offset is
    // compared at zoom 1 alone.
    if (c.zoom == 1) {
      EXPECT_EQ(bar->value(), start + c.scroll);
    }
  }
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(view.currentPage(), 6);
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(view.currentPage(), 1);
}

TEST_F(PdfViewTest, ShowsTheRenderedTextAndKeepsItWhileZooming) {
  QSignalSpy rendered(&view, &PdfView::rendered);
  open(samplePlan(3));
  waitRendered();
  EXPECT_FALSE(rendered.isEmpty());
  const QImage shot = grab();
  const QRect page = view.pageRect(1).toRect();
  const QRect title = view.toViewport(1, QRectF(60, 58, 240, 26)).toRect();  // "Verteiler Seite 1"
  const QRect blank = view.toViewport(1, QRectF(950, 650, 200, 150)).toRect();
  EXPECT_GT(pdfInkIn(shot, title).dark, 0.05);
  // Reaches 1.0 when the white count equals the pixel count; a single darker pixel in the area
  // fails it.
  EXPECT_EQ(pdfInkIn(shot, blank).white, 1.0);
  EXPECT_GT(pdfInkIn(shot, page.intersected(shot.rect())).white, 0.9);
  // x = 2 lies in the 8 pixel margin beside the page, so this reads the view's background colour.
  EXPECT_EQ(QColor(shot.pixel(2, page.center().y())), QColor(0x2B, 0x2F, 0x38));

  // Before the renders at the new zoom come in, the old ones stand in: no white flash.
  view.setZoom(1.6, title.center());
  // No event loop turn has passed since setZoom, so the new renders have had no chance to be
  // delivered.
  EXPECT_FALSE(view.visiblePagesRendered());
  const QRect zoomedTitle = view.toViewport(1, QRectF(60, 58, 240, 26)).toRect();
  EXPECT_GT(pdfInkIn(grab(), zoomedTitle.intersected(shot.rect())).dark, 0.05);
  waitRendered();
  EXPECT_GT(pdfInkIn(grab(), zoomedTitle.intersected(shot.rect())).dark, 0.05);
}

TEST_F(PdfViewTest, CacheStaysWithinItsLimitThroughALongDocument) {
  constexpr qint64 kLimit = 8LL * 1024 * 1024;
  view.setCacheLimit(kLimit);
  EXPECT_EQ(view.cacheLimit(), kLimit);
  open(samplePlan(40));
  qint64 peak = 0;
  for (int page = 1; page <= 40; ++page) {
    view.goToPage(page);
    waitRendered();
    peak = std::max(peak, view.cachedBytes());
    ASSERT_LE(view.cachedBytes(), kLimit) << "page " << page;
  }
  // Guards against a cache that holds next to nothing and passes the limit check trivially: the
  // peak must exceed 2 MiB of the 8 MiB.
  EXPECT_GT(peak, kLimit / 4);
  // A lower limit takes effect at once.
  view.setCacheLimit(kLimit / 4);
  EXPECT_LE(view.cachedBytes(), kLimit / 4);
}

TEST(PdfViewCacheTest, DropsTheLeastRecentlyUsedAndSparesWhatIsOnScreen) {
  const auto tile = [](int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::white);
    return PdfTileCache::Tile{pixmap, QSize(side, side), QRect(0, 0, side, side)};
  };
  const qint64 tileBytes = PdfTileCache::bytesOf(tile(64).pixmap);
  // 32 bits per pixel give 64 * 64 * 4 = 16384 bytes; the limits below are multiples of it.
  ASSERT_EQ(tileBytes, 64 * 64 * 4);
  PdfTileCache cache;
  cache.setLimit(3 * tileBytes);
  const PdfTileKey a{1, 64, 64, 0, 0}, b{2, 64, 64, 0, 0}, c{3, 64, 64, 0, 0}, d{4, 64, 64, 0, 0};
  cache.insert(a, tile(64));
  cache.insert(b, tile(64));
  cache.insert(c, tile(64));
  cache.insert(b, tile(64));  // a replacement is not counted twice
  EXPECT_EQ(cache.bytes(), 3 * tileBytes);
  // From oldest to newest the order was a, c, b; using a makes it c, b, a, so the next insert
  // pushes out c.
  cache.use(a);
  cache.insert(d, tile(64));  // c is now the oldest
  EXPECT_FALSE(cache.contains(c));
  EXPECT_TRUE(cache.contains(a) && cache.contains(b) && cache.contains(d));

  // What is on screen goes last, but the limit holds even then.
  const auto onScreen = [&](const PdfTileKey& key) { return key == a || key == b; };
  cache.insert(c, tile(64), onScreen);  // a and b are older than d, yet d goes
  EXPECT_TRUE(cache.contains(a) && cache.contains(b) && cache.contains(c));
  EXPECT_FALSE(cache.contains(d));
  // c is off screen and goes first, but that still leaves two tiles for a limit of one, so an
  // on-screen tile goes as well.
  cache.setLimit(tileBytes, onScreen);
  EXPECT_EQ(cache.count(), 1);
  EXPECT_EQ(cache.bytes(), tileBytes);
  // 128 * 128 * 4 = 65536 bytes against a limit of 16384. The tile that fits must survive the
  // attempt, hence the unchanged byte count.
  cache.insert(d, tile(128), onScreen);  // bigger than the whole limit: it does not stay
  EXPECT_FALSE(cache.contains(d));
  EXPECT_EQ(cache.bytes(), tileBytes);
}

// Records what the view asks of it into a log shared by the overlays of a test.
class RecordingPdfOverlay : public PdfOverlay {
 public:
  RecordingPdfOverlay(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
  bool takesPress = false;
  // Empty means this overlay has no say and the next one down is asked.
  std::optional<Qt::CursorShape> cursor;

  void paint(QPainter&, int page, const QRectF&, const QSizeF&) override {
    m_log->append(QStringLiteral("%1 paint %2").arg(m_name).arg(page));
  }
  bool mousePress(int page, const QPointF&, QMouseEvent*) override {
    m_log->append(QStringLiteral("%1 press %2").arg(m_name).arg(page));
    return takesPress;
  }
  // Rounded, because the point has gone from page points to pixels and back; 499.9999 is logged as
  // 500.
  void mouseMove(int, const QPointF& point, QMouseEvent*) override {
    m_log->append(QStringLiteral("%1 move %2").arg(m_name).arg(qRound(point.y())));
  }
  void mouseRelease(int, const QPointF&, QMouseEvent*) override {
    m_log->append(m_name + QStringLiteral(" release"));
  }
  std::optional<Qt::CursorShape> hover(int, const QPointF&) override {
    m_log->append(m_name + QStringLiteral(" hover"));
    return cursor;
  }
  void leave() override { m_log->append(m_name + QStringLiteral(" leave")); }

 private:
  QString m_name;
  QStringList* m_log;
};

TEST_F(PdfViewTest, OverlaysPaintInOrderAndTakePressesFromTheTop) {
  QStringList log;
  RecordingPdfOverlay below(QStringLiteral("below"), &log), above(QStringLiteral("above"), &log);
  view.addOverlay(&below);
  view.addOverlay(&above);
  open(samplePlan(10));
  view.goToPage(2);

  log.clear();
  view.viewport()->repaint();
  // Page 2 stands at the top and is painted first, with both overlays. Further visible pages may
  // follow in the log, so its first two entries are compared.
  EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("below paint 2"), QStringLiteral("above paint 2")}));

  // Nobody takes the press: both are asked, the top one first, and the drag pans the view.
  const QPointF from = view.toViewport(2, QPointF(600, 400));
  const int y = view.verticalScrollBar()->value();
  log.clear();
  sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  sendMouse(QEvent::MouseMove, from - QPointF(0, 100), Qt::NoButton, Qt::LeftButton);
  sendMouse(QEvent::MouseButtonRelease, from - QPointF(0, 100), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("above press 2"), QStringLiteral("below press 2")}));
  EXPECT_FALSE(log.join(' ').contains(QLatin1String("move")));
  EXPECT_EQ(view.verticalScrollBar()->value(), y + 100);

  // The lower one takes it: it alone gets the moves (in its page's points) and the release.
  below.takesPress = true;
  // Computed afresh, as the pan has moved the page by 100 pixels; the old viewport position would
  // now be another page point.
  const QPointF at = view.toViewport(2, QPointF(600, 400));
  const int still = view.verticalScrollBar()->value();
  log.clear();
  sendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  sendMouse(QEvent::MouseMove, view.toViewport(2, QPointF(600, 500)), Qt::NoButton, Qt::LeftButton);
  sendMouse(QEvent::MouseButtonRelease, view.toViewport(2, QPointF(600, 500)), Qt::LeftButton, Qt::NoButton);
  // The upper overlay is asked about the press but gets nothing after it. The move arrives in page
  // points, 500, not in viewport pixels.
  EXPECT_EQ(log.mid(0, 4), (QStringList{QStringLiteral("above press 2"), QStringLiteral("below press 2"),
                                        QStringLiteral("below move 500"), QStringLiteral("below release")}));
  EXPECT_EQ(view.verticalScrollBar()->value(), still);

  // Hovering: the first shape from the top down is the cursor; none gives the open hand.
  below.cursor = Qt::PointingHandCursor;
  log.clear();
  sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(log, (QStringList{QStringLiteral("above hover"), QStringLiteral("below hover")}));
  EXPECT_EQ(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
  above.cursor = Qt::CrossCursor;
  sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(view.viewport()->cursor().shape(), Qt::CrossCursor);
  above.cursor.reset();
  below.cursor.reset();
  sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(view.viewport()->cursor().shape(), Qt::OpenHandCursor);

  log.clear();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view.viewport(), &leave);
  // Leaving is told from the bottom up, in the order of adding, the reverse of press and hover.
  EXPECT_EQ(log, (QStringList{QStringLiteral("below leave"), QStringLiteral("above leave")}));
}

}  // namespace
