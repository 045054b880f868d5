/*
 * Makes the plan screen and its dialogs for the screenshot tool, on two PDFs generated and
 * imported on first use. The work falls in two phases: a maker fills ctx->plans and returns a
 * screen, then planReady runs once that screen is shown and brings it to its final state. Makers
 * leave notes for the second phase as dynamic properties on the screen. Plans and marks stay in
 * the store between shots, so the seeding steps check for them first.
 */
#include "plan_shots.h"

#include "core/plans/plan_service.h"
#include "support/pdf_builder.h"
#include "ui/frame/app_context.h"
#include "ui/pdf/pdf_view.h"
#include "ui/screens/plans/mark_overlay.h"
#include "ui/screens/plans/plan_dialogs.h"
#include "ui/screens/plans/plan_overlays.h"
#include "ui/screens/plans/plan_screen.h"
#include "ui/screens/plans/print_range_dialog.h"
#include "ui/screens/plans/symbol_chooser.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

namespace velmora {
namespace {

// Polls done every 10 ms while handling events, so that results posted to this thread can arrive.
// It gives up silently after timeoutMs, so a caller that needs the result must test it again.
void spinUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
}

// Two plans in the plan store, "Verteiler UV1" current; added once.
void ensurePlans(AppContext* ctx) {
  if (!ctx->plans->documents().isEmpty()) return;
  static QTemporaryDir picked;  // where the plans are picked from; the store keeps copies
  const QString folder = picked.path();
  const QList<std::pair<QString, QList<testing::PdfPage>>> plans = {
      {QStringLiteral("UV2 Technikzentrale.pdf"), testing::samplePlan(4, QStringLiteral("UV2"))},
      {QStringLiteral("UV1 Halle Nord.pdf"), testing::samplePlan(6, QStringLiteral("UV1"))}};
  for (const auto& [name, pages] : plans) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) continue;
    file.write(testing::makePdf(pages));
    file.close();
    QFutureWatcher<QString> watcher;
    watcher.setFuture(ctx->plans->setPdf(path));
    // The watcher counts as finished only after its event is handled here. Waiting before the next
    // import keeps the order, which leaves UV1, the last one, current.
    spinUntil([&watcher] { return watcher.isFinished(); });
  }
}

}  // namespace

ScaffoldShell* planEmptyShot(AppContext* ctx) {
  return new PlanScreen(ctx, ctx->schemaDocuments, PlanScreen::Mode::schema);
}

ScaffoldShell* planSearchHitShot(AppContext* ctx) {
  ensurePlans(ctx);
  return new PlanScreen(ctx, ctx->plans, PlanScreen::Mode::plan, QStringLiteral("Kabel W104"));
}

ScaffoldShell* planDestinationShot(AppContext* ctx) {
  ensurePlans(ctx);
  auto* screen = new PlanScreen(ctx, ctx->plans, PlanScreen::Mode::plan);
  // The link can be followed only once the pages and their links have loaded, so planReady reads
  // this property and does it then.
  screen->setProperty("followFirstLink", true);
  return screen;
}

ScaffoldShell* planMarksShot(AppContext* ctx) {
  ensurePlans(ctx);
  PlanService* plans = ctx->plans;
  if (plans->marksOn(1).isEmpty()) {
    const auto mark = [](const char* type, double x1, double y1, double x2, double y2, qint64 colour,
                         const QString& text = {}) {
      PlanAnnotation a;
      a.type = QString::fromLatin1(type);
      a.x1 = x1;
      a.y1 = y1;
      a.x2 = x2;
      a.y2 = y2;
      a.color = colour;
      a.text = text;
      return a;
    };
    // planReady selects the first mark of page 1, so the rectangle has to be added first.
    plans->add(1, mark("rect", 0.2, 0.3, 0.47, 0.42, 0xFFFF1744));
    plans->add(1, mark("line", 0.5, 0.36, 0.64, 0.2, 0xFF2979FF));
    plans->add(1, mark("text", 0.66, 0.15, 0.66, 0.15, 0xFFD500F9, QStringLiteral("Klemme X1:5 lose")));
    plans->add(1, mark("symbol", 0.55, 0.55, 0.55, 0.55, 0xFF00E676, QStringLiteral("motor")));
    plans->add(1, mark("symbol", 0.62, 0.55, 0.62, 0.55, 0xFFFF9100, QStringLiteral("fuse")));
    QImage stamp(120, 60, QImage::Format_RGB32);
    stamp.fill(QColor(0xFF, 0xEA, 0x00));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    stamp.save(&buffer, "PNG");
    // The picture travels inside the mark as Base64 text of the PNG bytes, so no file has to stay
    // around.
    PlanAnnotation image = mark("image", 0.72, 0.5, 0.86, 0.6, 0xFFFF1744);
    image.image = QString::fromLatin1(png.toBase64());
    plans->add(1, image);
  }
  auto* screen = new PlanScreen(ctx, plans, PlanScreen::Mode::plan);
  screen->setProperty("selectFirstMark", true);
  return screen;
}

QWidget* planPrintRangeShot(AppContext*, QWidget* parent) {
  return new PrintRangeDialog(2, 6, parent);
}

QWidget* planSymbolChooserShot(AppContext*, QWidget* parent) {
  return new SymbolChooser(false, QColor(0xFF, 0x17, 0x44), parent);
}

void planReady(ScaffoldShell* shell) {
  auto* screen = qobject_cast<PlanScreen*>(shell);
  if (!screen) return;
  // Without a document no page would arrive, and the wait below would run its full ten seconds.
  if (screen->store()->currentDocument().isEmpty()) return;
  spinUntil([screen] { return screen->pageCount() > 0; });
  if (screen->property("followFirstLink").toBool()) {
    spinUntil([screen] { return screen->links()->linksOf(1).size() >= 3; });
    const QList<PdfLinkTarget> links = screen->links()->linksOf(1);
    // The size is tested again because the wait may have timed out; index 2 is the third link.
    if (links.size() >= 3) screen->follow(links[2]);
  }
  if (screen->property("selectFirstMark").toBool()) {
    screen->marks()->setTool(MarkOverlay::Tool::move);
    screen->marks()->select(1, screen->store()->marksOn(1).first().id);
    return spinUntil([screen] { return screen->viewer()->visiblePagesRendered(); });
  }
  if (!screen->searchField()->text().isEmpty() || screen->property("followFirstLink").toBool())
    spinUntil([screen] { return screen->highlight()->shown().has_value(); });
  // Comes last, since following a link or a search hit can bring other pages into view.
  spinUntil([screen] { return screen->viewer()->visiblePagesRendered(); });
}

QWidget* planPageDialogShot(AppContext*, QWidget* parent) {
  return new PageDialog(2, 6, parent);
}

QWidget* planIoSearchDialogShot(AppContext*, QWidget* parent) {
  return new IoSearchDialog(QStringLiteral("-X1:4"), parent);
}

}  // namespace velmora
