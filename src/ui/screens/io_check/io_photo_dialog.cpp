/*
 * Shows one I/O point's photos as tiles and keeps no list of its own: changes go to the stored
 * points, and what is on screen comes from there. Adding and removing edit the point; the list's
 * changed signal then runs rebuild(), which asks the cache for thumbnails and passes them to
 * showThumbnails(). Reading a file and decoding happen on workers, and their continuations come
 * back to the UI thread. Since several rebuilds can be under way at once, a generation number
 * decides whose thumbnails are shown.
 */
#include "ui/screens/io_check/io_photo_dialog.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/exchange/file_io.h"
#include "core/io_check/io_output.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/frame/navigator.h"
#include "ui/screens/io_check/io_photo_cache.h"
#include "ui/screens/io_check/io_photo_view.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/flow_layout.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrentRun>

#include <functional>

namespace velmora {

namespace {

constexpr int kGap = 8;
constexpr double kRadius = 8;

// What the worker hands to the UI thread: a text in `error` means that the read failed and base64
// is empty.
struct PhotoFile {
  QString base64;
  QString error;
};

// Runs on a worker, so it touches no widget and returns its failure as text for addFile() to show.
// In the size message the shift by 20 turns 10485760 bytes back into 10.
PhotoFile readPhoto(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {{}, IoPhotoDialog::tr("The file cannot be read: %1").arg(path)};
  // The stored photos travel with the project: a camera's raw file would bloat it.
  if (file.size() > IoPhotoDialog::kMaxPhotoBytes)
    return {{},
            IoPhotoDialog::tr("The photo is larger than %1 MB.").arg(IoPhotoDialog::kMaxPhotoBytes >> 20)};
  // The read is bounded as well, so a file that grows after the size check cannot fill the memory.
  const QByteArray bytes = file.read(IoPhotoDialog::kMaxPhotoBytes + 1);
  // A failed read also returns an array, perhaps a short one; error() is what tells it from a
  // complete file.
  if (file.error() != QFileDevice::NoError)
    return {{}, IoPhotoDialog::tr("The file cannot be read: %1").arg(path)};
  // Base64 is plain ASCII, so Latin-1 loses nothing. It takes 4 characters for 3 bytes: a 9 MB
  // file is stored as 12 million characters or so.
  return {QString::fromLatin1(bytes.toBase64()), {}};
}

// The thumbnail with rounded corners, or the broken-image icon on a grey square.
QPixmap tile(const QImage& image, int size, qreal dpr) {
  // The pixmap is made in device pixels but painted in logical ones: size 110 at a ratio of 1.5
  // gives 165 pixels, while the painter still works in 0 to 110.
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, size, size), kRadius, kRadius);
  // The clip holds for both branches below; outside it the transparent fill stays and makes the
  // corners round.
  p.setClipPath(clip);
  if (image.isNull()) {
    p.fillRect(QRect(0, 0, size, size), theme::kSurfaceHigh);
    const int icon = size / 3;
    p.drawPixmap((size - icon) / 2, (size - icon) / 2,
                 Icons::pixmap(QStringLiteral("broken_image"), theme::kTextHint, icon, dpr));
  } else {
    // Drawing into the square scales the image, so the cache's pixel size need not match the
    // tile's.
    p.drawImage(QRect(0, 0, size, size), image);
  }
  return pixmap;
}

// A thumbnail that opens its photo on a tap; its remove button takes its own taps.
class PhotoThumbnail : public QLabel {
 public:
  explicit PhotoThumbnail(std::function<void()> onTap) : m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Acts on release, and only inside the tile: who presses and then drags off it opens nothing.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
  }

 private:
  std::function<void()> m_onTap;
};

}  // namespace

IoPhotoDialog::IoPhotoDialog(AppContext* ctx, const QString& pointId, IoPhotoCache* cache, QWidget* parent)
    : QDialog(parent),
      m_ctx(ctx),
      m_id(pointId),
      m_cache(cache),
      m_grid(new QWidget),
      m_flow(new FlowLayout(m_grid, theme::px(kGap))),
      m_empty(new QLabel) {
  QVBoxLayout* column = DialogFrame::begin(this, QString());
  // The frame was begun with an empty title, as the point's name is not read until rebuild(); the
  // label is looked up here to be filled there.
  m_heading = findChild<QLabel*>(QStringLiteral("dialogHeading"));
  m_grid->setObjectName(QStringLiteral("photoGrid"));
  column->addWidget(m_grid);
  m_empty->setObjectName(QStringLiteral("noPhotos"));
  theme::setTone(m_empty, QStringLiteral("dim"));
  m_empty->setText(tr("No entries yet."));
  column->addWidget(m_empty);
  m_add = DialogFrame::addButtons(this, tr("Add"), tr("Close"), DialogFrame::Main::staysOpen);
  m_add->setObjectName(QStringLiteral("addPhoto"));
  connect(m_add, &QPushButton::clicked, this, &IoPhotoDialog::chooseFile);
  connect(&ctx->settings->ioPoints(), &ProjectListBase::changed, this, &IoPhotoDialog::rebuild);
  // Three thumbnails side by side.
  setFixedWidth(theme::px(3 * kThumbSize + 2 * kGap + 44));
  rebuild();
}

// Looks the point up by its id each time, as the list may have changed in any way since the last
// call.
void IoPhotoDialog::rebuild() {
  const std::optional<IoPoint> point = m_ctx->settings->ioPoints().find(m_id);
  if (!point) {
    reject();  // the point was deleted
    return;
  }
  const QString title = QStringLiteral("I/Os: ") + io_check::pointName(*point);
  setWindowTitle(title);
  if (m_heading) m_heading->setText(title);
  m_empty->setVisible(point->photos.isEmpty());
  // Each call takes a new number. If the thumbnails of call 4 arrive after call 5 has begun, 4 no
  // longer equals m_generation and they are dropped.
  const int generation = ++m_generation;
  // The photos are captured with the request, so that each image is paired with the text it came
  // from and not with a list changed meanwhile.
  m_cache->thumbnails(point->photos)
      .then(this, [this, generation, photos = point->photos](const QList<QImage>& images) {
        if (generation == m_generation) showThumbnails(images, photos);
      });
}

void IoPhotoDialog::showThumbnails(const QList<QImage>& images, const QStringList& photos) {
  // The old thumbnails go later: this can run inside the click of one of their remove buttons
  // (a removal whose thumbnails were ready at once).
  while (QLayoutItem* item = m_flow->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      // Until the event loop deletes it the old tile still exists: hidden, it does not show among
      // the new ones, and without its name a search for "photo0" finds the new tile.
      old->hide();
      old->setObjectName(QString());
      old->deleteLater();
    }
    // takeAt() gives the item to the caller; deleting it leaves its widget alone.
    delete item;
  }
  const int size = theme::px(kThumbSize);
  const qreal dpr = devicePixelRatioF();
  for (int i = 0; i < images.size(); ++i) {
    // A tile opens by place but removes by text; openPhoto() checks the place against the stored
    // point again.
    auto* thumb = new PhotoThumbnail([this, i] { openPhoto(i); });
    thumb->setObjectName(QStringLiteral("photo%1").arg(i));
    thumb->setToolTip(tr("Show large"));
    thumb->setFixedSize(size, size);
    thumb->setPixmap(tile(images[i], size, dpr));
    // As a child of the tile the button gets its clicks first, and it goes when the tile is
    // deleted.
    auto* remove = new QToolButton(thumb);
    remove->setObjectName(QStringLiteral("removePhoto"));
    remove->setIcon(Icons::icon(QStringLiteral("close"), theme::kText));
    theme::setStyleProperty(remove, "small", QStringLiteral("true"));
    // HexArgb keeps the alpha in the colour's name, so the photo shines through the button.
    remove->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; }")
                              .arg(theme::withAlpha(theme::kBackground, 0.7).name(QColor::HexArgb))
                              .arg(theme::px(11)));
    remove->setToolTip(tr("Delete"));
    // No layout places this button, so its size must be settled before its width is used: 22 wide
    // on a tile of 110 it starts at 110 - 22 - 4 = 84.
    remove->adjustSize();
    remove->move(size - remove->width() - theme::px(4), theme::px(4));
    connect(remove, &QToolButton::clicked, this, [this, photo = photos.value(i)] { removePhoto(photo); });
    m_flow->addWidget(thumb);
  }
  // Set before the signal, so that whoever hears shownChanged() reads the new images from shown().
  m_shown = images;
  adjustSize();
  Q_EMIT shownChanged();
}

// Index 1 of five photos gives a title ending in "2 / 5". The view deletes itself on closing, so
// the returned pointer is good only until then.
IoPhotoView* IoPhotoDialog::openPhoto(int index) {
  const std::optional<IoPoint> point = m_ctx->settings->ioPoints().find(m_id);
  if (!point || index < 0 || index >= point->photos.size()) return nullptr;
  const QString title =
      QStringLiteral("%1 — %2 / %3").arg(windowTitle()).arg(index + 1).arg(point->photos.size());
  auto* view = new IoPhotoView(title, point->photos[index], this);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->open();
  return view;
}

// The text is captured by reference, which relies on edit() calling the function before it
// returns. A photo that is already gone leaves the list as it is.
void IoPhotoDialog::removePhoto(const QString& photo) {
  m_ctx->settings->ioPoints().edit(m_id, [&photo](IoPoint& point) {
    const qsizetype at = point.photos.indexOf(photo);
    if (at >= 0) point.photos.removeAt(at);
  });
}

// Returns at once; the choice arrives later through fileSelected, and cancelling adds nothing.
void IoPhotoDialog::chooseFile() {
  auto* dialog = new QFileDialog(this, tr("Add"), FileIo::dialogFolder());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(tr("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
  connect(dialog, &QFileDialog::fileSelected, this, &IoPhotoDialog::addFile);
  dialog->open();
}

void IoPhotoDialog::addFile(const QString& path) {
  QtConcurrent::run(readPhoto, path).then(this, [this](const PhotoFile& file) {
    if (!file.error.isEmpty()) {
      m_ctx->navigator->showMessage(file.error, kMessageMs, MessageTone::error);
      return;
    }
    ProjectList<IoPoint>& list = m_ctx->settings->ioPoints();
    // The photo goes to the point with this id as it is stored now, not as it was when the reading
    // began.
    if (!list.edit(m_id, [photo = file.base64](IoPoint& point) { point.photos.append(photo); }))
      return;  // the point is gone
    // Read again after the edit, so the logged count includes the new photo: a point that had 2
    // logs 3. The edit has just found the point, which is why the result is used without a check.
    const IoPoint point = *list.find(m_id);
    m_ctx->actionLog->log(m_ctx->auth->currentUser(), audit::kIoPhotoAdd,
                          audit::ioPhotoDetail(io_check::pointName(point), point.photos.size()));
  });
}

}  // namespace velmora
