#include "ui/frame/appearance_fade.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace velmora {
namespace {

// The window as it looked before the change, laid over it and painted ever more transparent.
class FadingPicture : public QWidget {
 public:
  FadingPicture(QWidget* window, QPixmap picture) : QWidget(window), m_picture(std::move(picture)) {
    setObjectName(QStringLiteral("appearanceFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(kAppearanceFadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      m_opacity = value.toDouble();
      update();
    });
    connect(fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
    show();
    raise();
    fade->start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_picture);
  }

 private:
  QPixmap m_picture;
  double m_opacity = 1.0;
};

}  // namespace

void fadeAppearance(QWidget* window, const std::function<void()>& change) {
  if (!window->isVisible()) {
    change();
    return;
  }
  // A fade still running is replaced: the picture taken now already shows its half-faded state.
  QPixmap before = window->grab();
  for (QWidget* old :
       window->findChildren<QWidget*>(QStringLiteral("appearanceFade"), Qt::FindDirectChildrenOnly))
    old->deleteLater();
  change();
  new FadingPicture(window, std::move(before));
}

}  // namespace velmora
