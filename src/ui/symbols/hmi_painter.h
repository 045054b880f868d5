#pragma once

#include "core/hmi/hmi_symbols.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace velmora {

// Draws one HMI symbol from its state. A value object: the view makes one per state and compares
// it with the previous one to decide whether to repaint.
class HmiPainter {
 public:
  explicit HmiPainter(HmiSymbolState state) : m_state(std::move(state)) {}

  // Draws the symbol into the area (0, 0, size).
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const HmiPainter& previous) const { return !(m_state == previous.m_state); }
  const HmiSymbolState& state() const { return m_state; }

 private:
  // One function per kind, spread over files by group.
  void paintLamp(QPainter& p, double w, double h) const;
  void paintButton(QPainter& p, double w, double h) const;
  void paintToggle(QPainter& p, double w, double h) const;
  void paintCheckbox(QPainter& p, double w, double h) const;
  void paintTrafficLight(QPainter& p, double w, double h) const;
  void paintValve(QPainter& p, double w, double h) const;
  void paintGauge(QPainter& p, double w, double h) const;
  void paintNumeric(QPainter& p, double w, double h) const;
  void paintBar(QPainter& p, double w, double h) const;
  void paintTank(QPainter& p, double w, double h) const;
  void paintConveyor(QPainter& p, double w, double h) const;
  void paintMotor(QPainter& p, double w, double h) const;
  void paintPump(QPainter& p, double w, double h) const;

  QColor color() const { return QColor::fromRgba(m_state.color); }
  // The element colour when on, else the given idle colour.
  QColor live(const QColor& idle) const { return m_state.on ? color() : idle; }

  HmiSymbolState m_state;
};

// Drawing helpers shared by the kinds.
namespace hmi_draw {

// Named colours of the symbols.
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kWhite54 = QColor::fromRgba(0x8AFFFFFF);
inline const QColor kWhite38 = QColor::fromRgba(0x62FFFFFF);
inline const QColor kWhite30 = QColor::fromRgba(0x4DFFFFFF);
inline const QColor kWhite24 = QColor::fromRgba(0x3DFFFFFF);
inline const QColor kWhite12 = QColor::fromRgba(0x1FFFFFFF);
inline const QColor kWhite10 = QColor::fromRgba(0x1AFFFFFF);
inline const QColor kBlack45 = QColor::fromRgba(0x73000000);
inline const QColor kBlack26 = QColor::fromRgba(0x42000000);
inline const QColor kRed = QColor::fromRgba(0xFFFF5252);
inline const QColor kYellow = QColor::fromRgba(0xFFFFD740);
inline const QColor kGreen = QColor::fromRgba(0xFF69F0AE);
inline const QColor kSlate = QColor::fromRgba(0xFF37474F);
inline const QColor kDark = QColor::fromRgba(0xFF263238);
inline const QColor kNight = QColor::fromRgba(0xFF1B2530);
inline const QColor kDeep = QColor::fromRgba(0xFF10202B);

// The colour with its opacity set to the given value.
QColor withOpacity(QColor color, double opacity);
// A point at the given distance from the centre in a direction measured clockwise from +x.
QPointF polar(QPointF centre, double radius, double angle);
QPen stroke(const QColor& color, double width, bool round = false);
void fillCircle(QPainter& p, QPointF centre, double radius, const QBrush& brush);
void strokeCircle(QPainter& p, QPointF centre, double radius, const QPen& pen);
// A soft halo: the circle in the colour at 35 %, blurred.
void glow(QPainter& p, QPointF centre, double radius, const QColor& color);
// Bold text centred on the point.
void text(QPainter& p, QPointF centre, double size, const QString& text, const QColor& color);
// The size up to `size` at which the text (as text() draws it) is at most maxWidth wide.
double fittedTextSize(const QString& text, double size, double maxWidth);

}  // namespace hmi_draw

}  // namespace velmora
