#pragma once

#include <QDialog>
#include <QImage>
#include <QList>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

struct AppContext;
class FlowLayout;
class IoPhotoCache;
class IoPhotoView;

// The photos of one I/O point as 110 × 110 thumbnails: a tap on one shows it large, its own small
// button removes it. "Add" appends an image file chosen in the file dialog (up to 10 MB) and
// records "io_photo_add". The dialog follows the stored point: it shows each change at once and
// closes when the point is deleted.
class IoPhotoDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxPhotoBytes = 10 << 20;
  static constexpr int kThumbSize = 110;

  IoPhotoDialog(AppContext* ctx, const QString& pointId, IoPhotoCache* cache, QWidget* parent = nullptr);

  // Reads the file off the UI thread and appends it to the point's photos.
  void addFile(const QString& path);
  // Removes the photo with these data (one of them, when the point holds it twice): by what it is,
  // not by its place, which may have changed while the thumbnails were rebuilt.
  void removePhoto(const QString& photo);
  // Shows the photo large; none for a photo the point does not have.
  IoPhotoView* openPhoto(int index);

  // The thumbnails shown, in order (a null image for a photo that does not decode), once loaded.
  const QList<QImage>& shown() const { return m_shown; }
  QLabel* emptyLabel() const { return m_empty; }
  QPushButton* addButton() const { return m_add; }

 Q_SIGNALS:
  // The thumbnails of the current photos are on screen.
  void shownChanged();

 private:
  void rebuild();
  void showThumbnails(const QList<QImage>& images, const QStringList& photos);
  void chooseFile();

  AppContext* m_ctx;
  QString m_id;
  IoPhotoCache* m_cache;
  QLabel* m_heading = nullptr;
  QWidget* m_grid;
  FlowLayout* m_flow;
  QLabel* m_empty;
  QPushButton* m_add;
  QList<QImage> m_shown;
  int m_generation = 0;  // the rebuild whose thumbnails may still be shown
};

}  // namespace velmora
