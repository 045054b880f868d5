/*
 * Seeds the project with twelve I/O points and builds the I/O list, its dialogs and a rendered
 * page of its printout for screenshots. Each entry function calls ensurePoints first and then
 * picks its point by a fixed position in the list, so the order in demoPoints is part of the
 * contract. Two of the shots depend on work that finishes later, the thumbnails and the PDF, and
 * block in a nested event loop until it is there.
 */
#include "io_shots.h"

#include "core/auth/auth_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/screens/io_check/cable_dialog.h"
#include "ui/screens/io_check/io_comment_dialog.h"
#include "ui/screens/io_check/io_edit_dialog.h"
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/screens/io_check/io_photo_cache.h"
#include "ui/screens/io_check/io_photo_dialog.h"
#include "ui/screens/io_check/io_report.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <poppler-qt6.h>

#include <memory>

namespace velmora {

namespace {

// The position of the point with the photo in the demo list.
constexpr int kPhotoPoint = 5;

// A photo of a terminal strip, drawn: a JPEG's Base64 text as the project stores it.
QString demoPhoto() {
  // A new QImage holds undefined pixels, so the gradient has to cover the whole rectangle before
  // anything else is drawn.
  QImage image(640, 480, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient background(0, 0, 0, 480);
  background.setColorAt(0, QColor(0x5A, 0x63, 0x70));
  background.setColorAt(1, QColor(0x2B, 0x30, 0x38));
  p.fillRect(image.rect(), background);
  for (int i = 0; i < 8; ++i) {
    // Terminals are 54 wide at a step of 66, which leaves gaps of 12. The last one starts at 60 +
    // 7 * 66 = 522 and ends at 576, inside the 640 pixels.
    const QRect terminal(60 + i * 66, 150, 54, 190);
    // The remainder is 3 for i = 3 and i = 7, so the fourth and the eighth terminal are blue and
    // the others grey.
    p.fillRect(terminal, i % 4 == 3 ? QColor(0x1E, 0x6F, 0xD9) : QColor(0x9A, 0xA3, 0xAD));
    // Cuts a dark opening of 30 by 40 pixels out of the 54 by 190 terminal: 12 off each side, 30
    // off the top and 120 off the bottom.
    p.fillRect(terminal.adjusted(12, 30, -12, -120), QColor(0x30, 0x30, 0x30));
    p.setPen(Qt::black);
    p.drawText(terminal.adjusted(0, 150, 0, 0), Qt::AlignHCenter, QString::number(i + 1));
  }
  p.setPen(QPen(QColor(0xE5, 0x39, 0x35), 6));
  // A red wire from the third terminal: x = 60 + 132 + 27 = 219 is its middle, and y = 340 is its
  // lower edge, 150 + 190.
  p.drawLine(60 + 2 * 66 + 27, 340, 60 + 2 * 66 + 27, 470);
  // Painting ends before the image is read for encoding.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 80);
  return QString::fromLatin1(bytes.toBase64());
}

// Builds the id from the tag, so each tag may occur only once in the demo list. Labels are decoded
// as UTF-8 because they hold umlauts.
IoPoint make(const char* label, const char* tag, IoKind kind, const char* dataType = "") {
  IoPoint p(QStringLiteral("io_shot_") + QString::fromUtf8(tag), kind, QString::fromLatin1(dataType));
  p.label = QString::fromUtf8(label);
  p.tag = QString::fromUtf8(tag);
  return p;
}

// The shots address points by position: 2 is the horn with its comment, 5 the outdoor sensor with
// the photo, 9 the flow setpoint. Insert new points at the end, or adjust those positions and
// kPhotoPoint.
QList<IoPoint> demoPoints() {
  IoPoint running = make("Anlage läuft", "Plant_Running", IoKind::digitalIn);
  running.plantId = QStringLiteral("=HZ.A01");
  running.terminal = QStringLiteral("X1:1");
  running.cable = QStringLiteral("1W101");
  running.status = IoCheckStatus::checked;
  IoPoint start = make("Anlage Start", "Plant_Start", IoKind::digitalOut);
  start.plantId = QStringLiteral("=HZ.A02");
  start.terminal = QStringLiteral("X1:2");
  start.techWrite = true;
  IoPoint horn = make("Hupe Sammelstörung", "Alarm_Horn", IoKind::digitalOut);
  horn.terminal = QStringLiteral("X1:5");
  horn.status = IoCheckStatus::problem;
  horn.comment = QStringLiteral("Hupe nicht hörbar, Sicherung F3 prüfen");
  horn.marked = true;
  IoPoint overload = make("Überlast Pumpe 1", "Fault_PumpOverload", IoKind::digitalIn);
  overload.plantId = QStringLiteral("=HZ.P01");
  overload.status = IoCheckStatus::checked;
  IoPoint pump = make("Pumpe 1 Betrieb", "Pump1.Run", IoKind::digitalIn);
  pump.plantId = QStringLiteral("=HZ.P01");
  pump.terminal = QStringLiteral("X2:4");
  pump.cable = QStringLiteral("1W104");
  pump.status = IoCheckStatus::checked;
  IoPoint outdoor = make("Außentemperatur", "Outdoor_Temp", IoKind::tempIn);
  outdoor.plantId = QStringLiteral("=HZ.B01");
  outdoor.unit = QStringLiteral("°C");
  outdoor.terminal = QStringLiteral("X3:1");
  outdoor.status = IoCheckStatus::checked;
  outdoor.comment = QStringLiteral("Fühler an der Nordseite, Schirmung aufgelegt");
  // The only point with a photo; it must stay at position kPhotoPoint, counted from 0.
  outdoor.photos = {demoPhoto()};
  IoPoint level = make("Tankfüllstand", "Tank_Level", IoKind::analogIn);
  level.unit = QStringLiteral("%");
  IoPoint raw = make("Füllstand Rohwert", "Tank_Level_Raw", IoKind::analogIn, "INT");
  raw.status = IoCheckStatus::notPresent;
  IoPoint room = make("Sollwert Raum", "Setpoint_Room", IoKind::analogOut);
  room.unit = QStringLiteral("°C");
  room.techWrite = true;
  IoPoint flow = make("Sollwert Vorlauf", "Setpoint_Flow", IoKind::analogOut, "INT");
  flow.unit = QStringLiteral("°C");
  IoPoint co2 = make("CO2 Lüftung", "Program:Ventilation.CO2_ppm", IoKind::analogIn, "DINT");
  co2.unit = QStringLiteral("ppm");
  IoPoint offline = make("Fühler Rücklauf", "Sensor_Offline", IoKind::tempIn);
  offline.unit = QStringLiteral("°C");
  offline.status = IoCheckStatus::problem;
  offline.comment = QStringLiteral("Leitung unterbrochen");
  return {running, start, horn, overload, pump, outdoor, level, raw, room, flow, co2, offline};
}

// Adds the points only to an empty list, so repeated shots do not duplicate them. Points already
// in the project are kept, and the fixed positions then refer to those.
void ensurePoints(AppContext* ctx) {
  if (ctx->settings->ioPoints().isEmpty()) ctx->settings->ioPoints().add(demoPoints());
}

}  // namespace

ScaffoldShell* iosListShot(AppContext* ctx) {
  ensurePoints(ctx);
  // Read as soon as it is shown.
  return new IoListScreen(ctx);
}

QWidget* iosEditDialogShot(AppContext* ctx, QWidget* parent) {
  ensurePoints(ctx);
  // Position 9 is "Sollwert Vorlauf", an analog output with an explicit INT type and a unit.
  return new IoEditDialog(ctx->settings->ioPoints()[9], ctx->tags, parent);
}

QWidget* iosCommentDialogShot(AppContext* ctx, QWidget* parent) {
  ensurePoints(ctx);
  // Position 2 is the horn, which is marked as a problem and already has a comment to show.
  return new IoCommentDialog(ctx->settings->ioPoints()[2], parent);
}

QWidget* iosPhotoDialogShot(AppContext* ctx, QWidget* parent) {
  ensurePoints(ctx);
  // The dialog's constructor takes the cache, so the cache has to exist first and starts without a
  // parent. It is handed to the dialog afterwards and is deleted with it.
  auto* cache = new IoPhotoCache(QSize(IoPhotoDialog::kThumbSize, IoPhotoDialog::kThumbSize));
  auto* dialog = new IoPhotoDialog(ctx, ctx->settings->ioPoints()[kPhotoPoint].id, cache, parent);
  cache->setParent(dialog);
  // The thumbnails are decoded on a worker.
  QEventLoop loop;
  // Ends the wait after 5 seconds if no shownChanged arrives; the dialog is then returned as it
  // stands.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  QObject::connect(dialog, &IoPhotoDialog::shownChanged, &loop, &QEventLoop::quit);
  loop.exec();
  return dialog;
}

QWidget* iosCableDialogShot(AppContext* ctx, QWidget* parent) {
  ensurePoints(ctx);
  // A planner's list: five title rows, the header in row 6, then one row per cable.
  PackedRows rows;
  rows.append({QStringLiteral("Kabelliste Heizzentrale Nord")});
  // Adds four blank rows, which with the title makes five and puts the header in row 6.
  for (int i = 1; i < 5; ++i) rows.append({QString()});
  rows.append({QStringLiteral("Nr."), QStringLiteral("Kabelbezeichnung"), QStringLiteral("Typ"),
               QStringLiteral("Querschnitt"), QStringLiteral("Von"), QStringLiteral("Nach"),
               QStringLiteral("Länge"), QStringLiteral("Verlegung"), QStringLiteral("Bemerkung")});
  // Nine cells, one for each header column. The destination "=HZ.A02" is the plant id of the demo
  // point "Anlage Start", which has no cable yet.
  rows.append({QStringLiteral("1"), QStringLiteral("-1W102 (NYM)"), QStringLiteral("NYM-J"),
               QStringLiteral("3x1,5"), QStringLiteral("=HZ+SV"), QStringLiteral("=HZ.A02"),
               QStringLiteral("12"), QStringLiteral("Kanal"), QStringLiteral("Anlage Start")});
  return new CableDialog(std::move(rows), QStringLiteral("Kabelliste_HZ_Nord.xlsx"), ctx->settings, parent);
}

QWidget* iosPrintoutShot(AppContext* ctx, QWidget* parent) {
  ensurePoints(ctx);
  QFutureWatcher<QByteArray> watcher;
  QEventLoop loop;
  // Connected before setFuture(), so that the end of a very quick job cannot be missed.
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  // Without a signed-in user the report gets an empty name.
  const std::optional<AppUser> user = ctx->auth->currentUser();
  watcher.setFuture(IoReport::printout(
      ctx->settings->ioPoints(),
      {ctx->settings->projectName(), user ? user->name : QString(), QDateTime::currentDateTime()}));
  // Waits only while the printout is still being made; a finished one is used at once.
  if (!watcher.isFinished()) loop.exec();
  // The window flag makes the label a window of its own, although the parent still owns it.
  auto* page = new QLabel(parent, Qt::Window);
  const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(watcher.result());
  // loadFromData() returns null for data it cannot open. In that case, or with no pages, the label
  // is returned empty.
  if (pdf && pdf->numPages() > 0) {
    pdf->setRenderHint(Poppler::Document::Antialiasing);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing);
    // Renders the first page at 110 dpi; an A4 page would come out at about 909 by 1286 pixels.
    const QPixmap rendered = QPixmap::fromImage(pdf->page(0)->renderToImage(110, 110));
    page->setPixmap(rendered);
    page->setFixedSize(rendered.size());  // adjustSize() would keep a window within the screen
  }
  return page;
}

}  // namespace velmora
