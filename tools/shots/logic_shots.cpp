/*
 * Adds five logic pages in different styles to the project on first use and opens the list, a
 * page, the page editor or the block dialog for a screenshot. The graphical pages are put together
 * from the small helpers block and network, while the text pages take their source from
 * LogicTemplates. logicPositionOf does the seeding and turns a page id into the index that
 * LogicDetailScreen takes, so shots that show stored pages call it before they build their screen.
 */
#include "logic_shots.h"

#include "core/logic/logic_templates.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/screens/logic/logic_block_dialog.h"
#include "ui/screens/logic/logic_detail_screen.h"
#include "ui/screens/logic/logic_screen.h"

#include <algorithm>

namespace velmora {

namespace {

const QString kFupId = QStringLiteral("logic_shots_fup");
const QString kKopId = QStringLiteral("logic_shots_kop");
const QString kStId = QStringLiteral("logic_shots_st");

// The param is the preset of a timer or counter, such as "T#10s" or "168"; contacts and coils
// leave it empty.
LogicBlock block(LogicBlockType type, const QString& tag, const QString& param = {}) {
  return {QStringLiteral("b_") + tag, type, tag, param};
}

// Each inner list of paths becomes one branch, and the output is passed separately. A path list of
// {{}} therefore gives one branch without blocks, not a network without branches.
LogicNetwork network(const QString& id, const QString& title, const QList<QList<LogicBlock>>& paths,
                     const LogicBlock& output) {
  QList<LogicBranch> branches;
  for (const QList<LogicBlock>& path : paths) branches.append({path});
  return LogicNetwork(id, title, branches, output);
}

LogicPage fupPage() {
  LogicPage page{kFupId,
                 QStringLiteral("Lüftung Freigabe"),
                 QStringLiteral("RLT 1, Zuluftventilator"),
                 LogicStyle::fup,
                 {},
                 {}};
  // The first network has two ways to its coil: Anlage_Ein without Brandmeldung, delayed by 10 s,
  // or Handbetrieb alone. The last one is a blank network, with no title, one empty branch and a
  // coil without a tag.
  page.networks = {
      network(
          QStringLiteral("nw_1"), QStringLiteral("Freigabe Ventilator"),
          {{block(LogicBlockType::contactNO, "Anlage_Ein"), block(LogicBlockType::contactNC, "Brandmeldung"),
            block(LogicBlockType::ton, "T_Anlauf", "T#10s")},
           {block(LogicBlockType::contactNO, "Handbetrieb")}},
          block(LogicBlockType::coil, "ZUL_Freigabe")),
      network(QStringLiteral("nw_2"), QStringLiteral("Störung speichern"),
              {{block(LogicBlockType::contactNO, "Keilriemen_Stoerung")}},
              block(LogicBlockType::coilSet, "Stoerung_Sammel")),
      network(QStringLiteral("nw_3"), {}, {{}}, block(LogicBlockType::coil, {})),
  };
  return page;
}

LogicPage kopPage() {
  LogicPage page{kKopId, QStringLiteral("Pumpen Selbsthaltung"), {}, LogicStyle::kop, {}, {}};
  // The second branch of the pump network reads P1_Betrieb, which is also its output: once on, the
  // pump holds itself until P1_Stop. Frostschutz alone switches it on as well. The second network
  // puts an empty branch beside the counter and the timer.
  page.networks = {
      network(QStringLiteral("nw_1"), QStringLiteral("Heizungspumpe P1"),
              {{block(LogicBlockType::contactNO, "P1_Start"), block(LogicBlockType::contactNC, "P1_Stop"),
                block(LogicBlockType::contactNC, "P1_Motorschutz")},
               {block(LogicBlockType::contactNO, "P1_Betrieb"), block(LogicBlockType::contactNC, "P1_Stop")},
               {block(LogicBlockType::contactNO, "Frostschutz")}},
              block(LogicBlockType::coil, "P1_Betrieb")),
      network(
          QStringLiteral("nw_2"), QStringLiteral("Pumpenwechsel nach Laufzeit"),
          {{block(LogicBlockType::ctu, "C_Wechsel", "168"), block(LogicBlockType::tof, "T_Nachlauf", "T#2m")},
           {}},
          block(LogicBlockType::coilReset, "P1_Vorrang")),
  };
  return page;
}

LogicPage stPage() {
  // The name serves both as the page's title and as the input of the template, so the two agree.
  const QString name = QStringLiteral("Heizkreis Regelung");
  return {kStId,
          name,
          QStringLiteral("Vorlauftemperatur nach Außentemperatur"),
          LogicStyle::st,
          LogicTemplates::forStyle(LogicStyle::st, name),
          {}};
}

// Returns the index of the page with this id, adding the shot pages first if they are missing. In
// a project without pages they take the positions 0 to 4. An id that is not found gives 0, the
// first page.
int logicPositionOf(AppContext* ctx, const QString& id) {
  QList<LogicPage> pages = ctx->settings->logicPages();
  // The function-block page stands for all five, since they are added together.
  if (!std::any_of(pages.cbegin(), pages.cend(), [](const LogicPage& p) { return p.id == kFupId; })) {
    ctx->settings->logicPages().add(fupPage());
    ctx->settings->logicPages().add(kopPage());
    ctx->settings->logicPages().add(stPage());
    // This page and the next have no id constant, as no shot opens them; they only fill the list.
    ctx->settings->logicPages().add(
        {QStringLiteral("logic_shots_awl"),
         QStringLiteral("Motor Selbsthaltung"),
         {},
         LogicStyle::awl,
         LogicTemplates::forStyle(LogicStyle::awl, QStringLiteral("Motor Selbsthaltung")),
         {}});
    // A sequence page with neither source text nor networks.
    ctx->settings->logicPages().add({QStringLiteral("logic_shots_sfc"),
                                     QStringLiteral("Ablauf Mischbehälter"),
                                     QStringLiteral("Befüllen, Rühren, Entleeren"),
                                     LogicStyle::sfc,
                                     {},
                                     {}});
    // The copy above was taken before the pages were added and has to be fetched again for the
    // search.
    pages = ctx->settings->logicPages();
  }
  for (int i = 0; i < pages.size(); ++i)
    if (pages[i].id == id) return i;
  return 0;
}

}  // namespace

ScaffoldShell* logicListShot(AppContext* ctx) {
  // Called for the seeding alone; the list screen needs no position.
  logicPositionOf(ctx, kFupId);
  return new LogicScreen(ctx);
}

ScaffoldShell* logicFupShot(AppContext* ctx) {
  return new LogicDetailScreen(ctx, logicPositionOf(ctx, kFupId));
}

ScaffoldShell* logicKopShot(AppContext* ctx) {
  return new LogicDetailScreen(ctx, logicPositionOf(ctx, kKopId));
}

ScaffoldShell* logicStShot(AppContext* ctx) {
  return new LogicDetailScreen(ctx, logicPositionOf(ctx, kStId));
}

// Technicians cannot edit: theirs shows the page as they see it.
ScaffoldShell* logicEditShot(AppContext* ctx) {
  // Opens the same page as logicStShot and then switches to editing, so the two shots differ only
  // in that mode.
  auto* screen = new LogicDetailScreen(ctx, logicPositionOf(ctx, kStId));
  screen->startEditing();
  return screen;
}

QWidget* logicBlockDialogShot(AppContext* ctx, QWidget* parent) {
  // Repeats the timer of the function-block page as a fresh block. Nothing is looked up in the
  // project, so no pages need to be seeded here.
  return new LogicBlockDialog(block(LogicBlockType::ton, "T_Anlauf", "T#10s"), 0, ctx->tags, parent);
}

}  // namespace velmora
