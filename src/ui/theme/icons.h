#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace velmora {

// Material icons drawn from the Material Icons font by ligature name ("developer_board", …).
// Icons are vector glyphs, so they stay sharp at every size and text scale.
class Icons {
 public:
  // Registers the icon font once; false when the font file is missing (icons then draw nothing).
  static bool load();
  static QString family();
  static QIcon icon(const QString& name, const QColor& colour = QColor(255, 255, 255, 179));
  static QPixmap pixmap(const QString& name, const QColor& colour, int pixelSize, qreal dpr = 1.0);
  // Whether the font draws the name as one icon (a ligature of its letters). A name the font does
  // not know draws as its letters, or as nothing.
  static bool hasGlyph(const QString& name);
};

// A label showing one icon glyph at a logical size that follows the text scale (24 at scale 1
// gives 36 at scale 1.5).
class IconLabel : public QWidget {
  Q_OBJECT
 public:
  IconLabel(const QString& name, const QColor& colour, double logicalSize, QWidget* parent = nullptr);
  void setIcon(const QString& name);
  void setColour(const QColor& colour);
  QString iconName() const { return m_name; }
  QColor colour() const { return m_colour; }
  int pixelSize() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override;

 private:
  QString m_name;
  QColor m_colour;
  double m_logicalSize;
};

}  // namespace velmora
