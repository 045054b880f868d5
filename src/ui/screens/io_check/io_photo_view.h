#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

namespace velmora {

// One photo of an I/O point, large: as big as the screen allows, over the photo dialog, with
// nothing to tap but "Close", so that looking at a photo never removes it. The photo is decoded
// off the UI thread at the size it is shown in.
class IoPhotoView : public QDialog {
  Q_OBJECT
 public:
  // `photo`: the Base64 text of an image file, as stored.
  IoPhotoView(const QString& title, const QString& photo, QWidget* parent = nullptr);

  // The picture shown; null until it is decoded, and for a photo that does not decode.
  const QImage& image() const { return m_image; }
  bool decoded() const { return m_decoded; }
  // The largest picture the view shows: most of the screen's free room.
  QSize bound() const;

 Q_SIGNALS:
  // The picture, or the broken-image icon, is on screen.
  void shown();

 private:
  void showPicture(const QImage& image);

  QLabel* m_picture;
  QImage m_image;
  bool m_decoded = false;
};

}  // namespace velmora
