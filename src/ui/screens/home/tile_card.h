#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// One tile of the home screen: an icon over its caption on a card. A tile whose alert flag is set
// turns red with a glowing red border; the change fades over 200 ms.
class TileCard : public QWidget {
  Q_OBJECT
 public:
  TileCard(const QString& iconName, QWidget* parent = nullptr);
  void setCaption(const QString& caption);
  QString caption() const { return m_caption; }
  QString iconName() const { return m_icon; }
  void setAlert(bool alert);
  bool alert() const { return m_alert; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void changeEvent(QEvent* event) override;

 private:
  QString m_icon;
  QString m_caption;
  bool m_alert = false;
  bool m_hover = false;
  bool m_pressed = false;   // the left button went down on the tile
  double m_alertLevel = 0;  // 0 normal … 1 alert, animated
  QVariantAnimation m_fade;
};

}  // namespace velmora
