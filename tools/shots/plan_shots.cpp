#include "plan_shots.h"

#include "core/plans/plan_service.h"
#include "support/pdf_builder.h"
#include "ui/frame/app_context.h"
#include "ui/pdf/pdf_view.h"
#include "ui/screens/plans/plan_dialogs.h"
#include "ui/screens/plans/plan_overlays.h"
#include "ui/screens/plans/plan_screen.h"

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
  screen->setProperty("followFirstLink", true);
  return screen;
}

void planReady(ScaffoldShell* shell) {
  auto* screen = qobject_cast<PlanScreen*>(shell);
  if (!screen) return;
  if (screen->store()->currentDocument().isEmpty()) return;
  spinUntil([screen] { return screen->pageCount() > 0; });
  if (screen->property("followFirstLink").toBool()) {
    spinUntil([screen] { return screen->links()->linksOf(1).size() >= 3; });
    const QList<PdfLinkTarget> links = screen->links()->linksOf(1);
    if (links.size() >= 3) screen->follow(links[2]);
  }
  if (!screen->searchField()->text().isEmpty() || screen->property("followFirstLink").toBool())
    spinUntil([screen] { return screen->highlight()->shown().has_value(); });
  spinUntil([screen] { return screen->viewer()->visiblePagesRendered(); });
}

QWidget* planPageDialogShot(AppContext*, QWidget* parent) {
  return new PageDialog(2, 6, parent);
}

QWidget* planIoSearchDialogShot(AppContext*, QWidget* parent) {
  return new IoSearchDialog(QStringLiteral("-X1:4"), parent);
}

}  // namespace velmora
