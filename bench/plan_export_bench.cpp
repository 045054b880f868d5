// The marked plan written as a PDF: the export of a 50-page A3 plan with 100 marks on each page
// (lines, rectangles, texts and a few images) — wall time, the process's peak memory during it and
// the longest time the UI thread's event loop was held up meanwhile (a 1 ms heartbeat timer on the
// UI thread measures the gaps between its turns while the worker composes) — and the overlay paint
// of one page's 100 marks onto a 1600×1131 image, as the page view draws them.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_plan_export_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_plan_export_bench

#include "bench_support.h"
#include "screen_bench_main.h"
#include "support/pdf_builder.h"
#include "ui/pdf/mark_painter.h"
#include "ui/pdf/plan_output.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace velmora;

namespace {

constexpr int kPages = 50;
constexpr int kMarksPerPage = 100;
constexpr int kImagesPerPage = 3;

QString pngBase64(const QColor& colour, int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 3));
  painter.drawEllipse(QRect(4, 4, side - 8, side - 8));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

// A page's marks: a few photos (stamps of two kinds), the rest lines, rectangles and texts in turn
// spread over the page.
QList<PlanAnnotation> pageMarks(int page) {
  static const QString stamps[] = {pngBase64(QColor(0xFF, 0xC1, 0x07), 96),
                                   pngBase64(QColor(0x42, 0xA5, 0xF5), 128)};
  QList<PlanAnnotation> marks;
  for (int i = 0; i < kMarksPerPage; ++i) {
    PlanAnnotation mark;
    const double x = 0.05 + 0.09 * (i % 10);
    const double y = 0.05 + 0.09 * (i / 10);
    mark.x1 = x;
    mark.y1 = y;
    mark.x2 = x + 0.06;
    mark.y2 = y + 0.05;
    if (i < kImagesPerPage) {
      mark.type = QStringLiteral("image");
      mark.image = stamps[(i + page) % 2];
    } else if (i % 3 == 0) {
      mark.type = QStringLiteral("line");
    } else if (i % 3 == 1) {
      mark.type = QStringLiteral("rect");
      mark.color = 0xFF2979FF;
    } else {
      mark.type = QStringLiteral("text");
      mark.x2 = x;
      mark.y2 = y;
      mark.text = QStringLiteral("geprüft %1/%2").arg(page).arg(i);
      mark.color = 0xFF00C853;
    }
    marks.append(mark);
  }
  return marks;
}

void BM_ExportMarkedPlan(benchmark::State& state) {
  QTemporaryDir dir;
  const QString plan = dir.filePath(QStringLiteral("plan.pdf"));
  {
    QFile out(plan);
    if (!out.open(QIODevice::WriteOnly)) return state.SkipWithError("the plan cannot be written");
    out.write(testing::makePdf(testing::samplePlan(kPages)));
  }
  MarksByPage marks;
  for (int page = 1; page <= kPages; ++page) marks.insert(page, pageMarks(page));
  const QString target = dir.filePath(QStringLiteral("marked.pdf"));

  qint64 longestStall = 0;
  qint64 peakKb = 0;
  double wallMs = 0;
  for (auto _ : state) {
    bench::resetPeak();
    const qint64 before = bench::statusKb("VmRSS:");
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
      longestStall = std::max(longestStall, clock.elapsed() - lastTurn);
      lastTurn = clock.elapsed();
    });
    clock.start();
    heartbeat.start();
    const QString error = bench::waitFor(PlanOutput::exportMarkedPlan(plan, marks, target));
    heartbeat.stop();
    longestStall = std::max(longestStall, clock.elapsed() - lastTurn);
    wallMs = double(clock.nsecsElapsed()) / 1e6;
    state.SetIterationTime(wallMs / 1e3);
    peakKb = std::max(peakKb, bench::statusKb("VmHWM:"));
    state.counters["rss_before_MB"] = double(before) / 1024;
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["pages"] = kPages;
  state.counters["ms_per_page"] = wallMs / kPages;
  state.counters["file_MB"] = double(QFileInfo(target).size()) / (1 << 20);
  state.counters["peak_rss_MB"] = double(peakKb) / 1024;
  state.counters["longest_ui_stall_ms"] = double(longestStall);
}
BENCHMARK(BM_ExportMarkedPlan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The page view's overlay: 100 marks painted over a page shown 1600 pixels wide, its images
// already decoded.
void BM_PaintMarksOverlay(benchmark::State& state) {
  const QList<PlanAnnotation> marks = pageMarks(1);
  MarkImages images;
  for (const PlanAnnotation& mark : marks)
    if (mark.type == QLatin1String("image") && !images.contains(mark.image))
      images.insert(mark.image, MarkImages::decode(mark.image));
  QImage page(1600, 1131, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  for (auto _ : state) {
    QPainter painter(&page);
    paintMarks(painter, marks, QSizeF(page.size()), images);
  }
}
BENCHMARK(BM_PaintMarksOverlay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return velmora::bench::runScreenBenchmarks(argc, argv);
}
