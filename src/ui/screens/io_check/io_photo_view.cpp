/*
 * Opens with an empty picture area and fills it once a worker has decoded the photo. The
 * constructor works out the size in device pixels and starts the worker; showPicture() then runs
 * on the UI thread, puts up the picture or an icon, fits the dialog to it and emits shown().
 */
#include "ui/screens/io_check/io_photo_view.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/photo_image.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QtConcurrentRun>

namespace velmora {

namespace {

// Of the screen's free room, what the picture may take; the rest holds the title and the button.
constexpr double kScreenShare = 0.8;
constexpr int kBrokenIcon = 96;

}  // namespace

IoPhotoView::IoPhotoView(const QString& title, const QString& photo, QWidget* parent)
    : QDialog(parent), m_picture(new QLabel) {
  setObjectName(QStringLiteral("photoView"));
  QVBoxLayout* column = DialogFrame::begin(this, title);
  m_picture->setObjectName(QStringLiteral("photoPicture"));
  m_picture->setAlignment(Qt::AlignCenter);
  m_picture->setMinimumSize(theme::px(kBrokenIcon), theme::px(kBrokenIcon));
  column->addWidget(m_picture, 1);
  DialogFrame::addButtons(this, tr("Close"), QString());
  // On a free area of 1920 × 1000 the bound is 1536 × 800; at a pixel ratio of 2 the photo is
  // decoded to fit 3072 × 1600.
  const QSize pixels = bound() * devicePixelRatioF();
  // Strict decoding: a damaged text yields a null image, not a picture from half its bytes.
  QtConcurrent::run([photo, pixels] {
    const auto bytes =
        QByteArray::fromBase64Encoding(photo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? photoFitting(*bytes, pixels) : QImage();
  }).then(this, [this](const QImage& image) { showPicture(image); });
}

QSize IoPhotoView::bound() const {
  // The parent's screen counts, as this dialog is not placed yet.
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  const QSize room = screen ? screen->availableSize() : QSize(1280, 800);
  return room * kScreenShare;
}

void IoPhotoView::showPicture(const QImage& image) {
  m_image = image;
  // Tells a photo that failed from one still being decoded; both have a null image.
  m_decoded = true;
  if (image.isNull()) {
    m_picture->setPixmap(Icons::pixmap(QStringLiteral("broken_image"), theme::kTextHint,
                                       theme::px(kBrokenIcon), devicePixelRatioF()));
    m_picture->setToolTip(tr("The photo cannot be shown."));
  } else {
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    m_picture->setPixmap(pixmap);
  }
  adjustSize();
  Q_EMIT shown();
}

}  // namespace velmora
