/*
 * Builds the look of the application from the colour constants and one text scale. The scale is a
 * process-wide value that only apply() changes; px() turns logical sizes into pixels with it, and
 * the scaled fonts and style sheet sizes come from px(). The sheet is plain text with the pixels
 * already worked out, so a new scale needs a new sheet. Single widgets are varied through dynamic
 * properties: the setters at the end write a value that a selector in the sheet matches, so names
 * and values must agree on both sides.
 */
#include "ui/theme/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace velmora::theme {

namespace {

double g_scale = 1.0;

QString rgba(const QColor& c) {
  // Alpha goes in as 0 … 255: kTextDim becomes rgba(255,255,255,179).
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Chained arg() calls fill the lowest placeholder left: in the input rules nine strings take %1 to
// %9, and the calls after them %10, %11 and so on, so a new placeholder must keep that order. The
// focused input trades padding for border: at scale 1 its top side is 1 + 7 pixels at rest and 2 +
// 6 with focus, so the text does not move.
QString buildStyleSheet() {
  // Whole pixels at the scale in force now: 14 at scale 1.5 gives 21px.
  auto p = [](double v) { return QString::number(px(v)) + QStringLiteral("px"); };
  QString s;
  // The base for all widgets. The property rules below win over it, since an attribute selector is
  // more specific than a type selector.
  s += QStringLiteral("QWidget { color: white; font-family: Roboto; font-size: %1; }\n").arg(p(14));
  s += QStringLiteral(
           "QMainWindow, QStackedWidget, QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }\n")
           .arg(rgba(kBackground));
  // Dialogs stand out from the window behind them: a raised surface with an outline.
  s += QStringLiteral(
           "QDialog { background: %1; border: 1px solid %2; }\n"
           "QDialog QScrollArea, QDialog QScrollArea > QWidget > QWidget { background: transparent; }\n")
           .arg(rgba(kSurface), rgba(kOutline));
  s += QStringLiteral("QToolTip { color: white; background: %1; border: 1px solid %2; padding: 4px; }\n")
           .arg(rgba(kSurfaceHigh), rgba(kOutline));
  // One rule per whole size; a value outside 9 … 36 matches none and leaves a plain label at the
  // 14 above.
  for (int size = 9; size <= 36; ++size)
    s += QStringLiteral("[textSize=\"%1\"] { font-size: %2; }\n").arg(size).arg(p(size));
  // Only "true" has a rule, so "false" falls back to the weight the widget has otherwise.
  s += QStringLiteral("[bold=\"true\"] { font-weight: bold; }\n");
  s += QStringLiteral("[mono=\"true\"] { font-family: \"%1\"; }\n").arg(QLatin1String(kMonoFamily));
  // The names setTone() can use. Another name matches no rule, so a plain label stays white.
  const QList<QPair<QString, QColor>> tones = {
      {"dim", kTextDim},         {"faint", kTextFaint},      {"teal", kTeal},      {"error", kRedAccent},
      {"success", kGreenAccent}, {"warning", kOrangeAccent}, {"accent", kPrimary}, {"green", kBannerGreen}};
  for (const auto& [name, colour] : tones)
    s += QStringLiteral("[tone=\"%1\"] { color: %2; }\n").arg(name, rgba(colour));

  // Inputs: dense outlined fields.
  s += QStringLiteral(
           "QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox, QPlainTextEdit, QTextEdit {"
           " background: %1; border: 1px solid %2; border-radius: 6px; padding: %3 %4;"
           " selection-background-color: %5; selection-color: %6; }\n"
           // The thicker border takes its pixel from the padding: the text keeps its room, and the
           // underscore of a tag is not cut off while it is typed.
           "QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus, QPlainTextEdit:focus {"
           " border: 2px solid %5; padding: %12 %13; }\n"
           "QComboBox QAbstractItemView { background: %7; border: 1px solid %2; selection-background-color: "
           "%8; }\n"
           "QComboBox { padding-right: %9; }\n"
           "QComboBox:focus { padding-right: %14; }\n"
           "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: %9;"
           " border: none; background: transparent; }\n"
           "QComboBox::down-arrow { image: url(:/assets/expand_more.svg); width: %10; height: %10; }\n"
           "QLineEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled, QComboBox:disabled,"
           " QPlainTextEdit:disabled, QTextEdit:disabled { color: %11; border-color: %8; }\n")
           .arg(rgba(kBackground), rgba(kOutline), p(7), p(10), rgba(kPrimary), rgba(kOnPrimary),
                rgba(kSurface), rgba(kSurfaceHigh), p(30))
           .arg(p(20))
           .arg(rgba(kTextFaint))
           .arg(QStringLiteral("%1px").arg(px(7) - 1), QStringLiteral("%1px").arg(px(10) - 1),
                QStringLiteral("%1px").arg(px(30) - 1));

  // Buttons: filled (primary), tonal (default), text and icon buttons.
  s += QStringLiteral(
           "QPushButton { background: %1; color: white; border: none; border-radius: %2; padding: %3 %4; "
           "min-height: %5; }\n"
           "QPushButton:hover { background: %6; }\n"
           "QPushButton[kind=\"filled\"] { background: %9; color: %10; font-weight: bold; }\n"
           "QPushButton[kind=\"filled\"]:hover { background: %11; }\n"
           "QPushButton[kind=\"text\"] { background: transparent; color: %9; }\n"
           "QPushButton[kind=\"text\"]:hover { background: %12; }\n"
           "QPushButton[kind=\"danger\"] { background: transparent; color: %13; border: 1px solid %13; }\n"
           // One disabled look for every kind, after the kinds so that it wins over them.
           "QPushButton:disabled, QPushButton[kind=\"filled\"]:disabled, QPushButton[kind=\"text\"]:disabled,"
           " QPushButton[kind=\"danger\"]:disabled { color: %7; background: %8; border: none;"
           " font-weight: normal; }\n")
           .arg(rgba(kSurfaceHigh), p(18), p(8), p(18), p(20), rgba(kOutline), rgba(kTextFaint),
                rgba(QColor(0xFF, 0xFF, 0xFF, 0x14)), rgba(kPrimary), rgba(kOnPrimary),
                rgba(kPrimary.lighter(115)), rgba(QColor(0x4F, 0xD8, 0xEB, 0x24)), rgba(kRedAccent));
  // The qproperty- entry writes the button's real iconSize when the sheet polishes it, replacing a
  // size set in code before.
  s += QStringLiteral(
           "QToolButton { background: transparent; border: none; border-radius: %1; padding: %2; "
           "qproperty-iconSize: %3 %3; }\n"
           "QToolButton:hover { background: rgba(255,255,255,0.08); }\n"
           "QToolButton:pressed { background: rgba(255,255,255,0.16); }\n"
           "QToolButton:checked { background: %4; color: %5; }\n")
           .arg(p(20), p(6), p(24), rgba(QColor(0x4F, 0xD8, 0xEB, 0x40)), rgba(kPrimary));
  // The attribute makes this rule stronger than the plain QToolButton one.
  s += QStringLiteral("QToolButton[small=\"true\"] { qproperty-iconSize: %1 %1; padding: %2; }\n")
           .arg(p(18), p(2));
  s += QStringLiteral(
           "QToolButton[chip=\"true\"] { border: 1px solid %1; border-radius: %2; padding: %3 %4; }\n"
           "QToolButton[chip=\"true\"]:checked { border-color: %5; }\n")
           .arg(rgba(kOutline), p(8), p(4), p(10), rgba(kPrimary));

  // Segmented choices (SegmentedChoice): joined outlined buttons, the chosen one tinted.
  s += QStringLiteral(
           "QToolButton[segmented=\"true\"] { border: 1px solid %1; border-radius: 0; padding: %2 %3; "
           "color: %4; min-height: %5; }\n"
           "QToolButton[segment=\"middle\"], QToolButton[segment=\"last\"] { border-left-width: 0; }\n"
           "QToolButton[segment=\"first\"] { border-top-left-radius: %6; border-bottom-left-radius: %6; }\n"
           "QToolButton[segment=\"last\"] { border-top-right-radius: %6; border-bottom-right-radius: %6; }\n"
           "QToolButton[segment=\"only\"] { border-radius: %6; }\n"
           "QToolButton[segmented=\"true\"]:checked { background: %7; color: %8; font-weight: bold; }\n")
           .arg(rgba(kOutline), p(6), p(14), rgba(kTextDim), p(22), p(17),
                rgba(QColor(0x4F, 0xD8, 0xEB, 0x38)), rgba(kPrimary));

  // Cards and panels.
  s += QStringLiteral(
           "QFrame[tap=\"true\"] { border: 1px solid transparent; border-radius: %5; }\n"
           "QFrame[card=\"true\"] { background: %1; border-radius: %2; }\n"
           "QFrame[panel=\"dark\"] { background: %3; border: 1px solid %4; border-radius: %5; }\n"
           "QFrame[tap=\"true\"]:hover { background: %6; }\n"
           "QFrame[tap=\"true\"]:focus { border: 1px solid %7; }\n")
           .arg(rgba(kSurface), p(12), rgba(kPanelDark), rgba(kPrimary), p(8), rgba(kSurfaceHigh),
                rgba(kOutline));

  s += QStringLiteral("QCheckBox, QRadioButton { spacing: %1; }\n").arg(p(8));
  // The zero-sized line controls remove the arrow buttons. The radius stays within half the bar's
  // width, 4 against 5 at scale 1, and the minimum length keeps the handle easy to grab in long
  // content.
  s += QStringLiteral(
           "QScrollBar:vertical { background: transparent; width: %1; margin: 0; }\n"
           "QScrollBar::handle:vertical { background: %2; border-radius: %3; min-height: %4; }\n"
           "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }\n"
           "QScrollBar:horizontal { background: transparent; height: %1; margin: 0; }\n"
           "QScrollBar::handle:horizontal { background: %2; border-radius: %3; min-width: %4; }\n")
           .arg(p(10), rgba(kOutline), p(4), p(30));
  // The alternate colour shows only in views that switch alternating rows on.
  s += QStringLiteral(
           "QListView, QTreeView, QTableView { background: %1; border: none; alternate-background-color: "
           "%2; }\n"
           "QHeaderView::section { background: %2; color: white; border: none; padding: %3; }\n")
           .arg(rgba(kBackground), rgba(kSurface), p(6));
  s += QStringLiteral(
           "QMenu { background: %1; border: 1px solid %2; }\n"
           "QMenu::item:selected { background: %3; }\n")
           .arg(rgba(kSurface), rgba(kOutline), rgba(kSurfaceHigh));
  return s;
}

}  // namespace

QColor modeColour(int position) {
  const int count = int(std::size(kModePalette));
  // In C++ the remainder keeps the sign, so the count is added before the second %: -1 gives -1,
  // then 7, the last of the eight colours, while 8 gives 0.
  return kModePalette[((position % count) + count) % count];
}

QColor withAlpha(QColor colour, double alpha) {
  // Replaces the alpha rather than scaling it: a half-transparent colour at 1.0 comes out opaque.
  colour.setAlphaF(alpha);
  return colour;
}

QColor mix(const QColor& a, const QColor& b, double t) {
  // Each channel moves in a straight line: alpha 1.0 to 0.0 at t = 0.25 gives 0.75. Nothing clamps
  // t here, so the caller keeps it within 0 … 1.
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t,
                          a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

double scale() {
  return g_scale;
}

int px(double logical) {
  // Rounds to the nearest pixel, halves away from zero: 7 at scale 1.5 is 10.5 and gives 11. A
  // small size can come to 0, such as 1 at scale 0.4.
  return int(std::lround(logical * g_scale));
}

QFont font(double logicalSize, QFont::Weight weight) {
  QFont f(QStringLiteral("Roboto"));
  // px() can come to 0, which QFont refuses as a pixel size.
  f.setPixelSize(std::max(1, px(logicalSize)));
  f.setWeight(weight);
  return f;
}

QFont monoFont(double logicalSize, QFont::Weight weight) {
  // The scale is applied here; monoPixelFont() takes its size as it is, so a value that already
  // went through px() belongs there.
  return monoPixelFont(px(logicalSize), weight);
}

QFont monoPixelFont(int pixelSize, QFont::Weight weight) {
  QFont f(QString::fromLatin1(kMonoFamily));
  // Asks Qt for another fixed-width family where the named one is not installed.
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(std::max(1, pixelSize));
  f.setWeight(weight);
  return f;
}

void apply(QApplication& app, double newScale) {
  // Comes first, as the font and the style sheet below read it through px(). Zero, a negative
  // value or NaN falls back to 1.
  g_scale = newScale > 0 ? newScale : 1.0;
  QPalette pal;
  pal.setColor(QPalette::Window, kBackground);
  pal.setColor(QPalette::Base, kBackground);
  pal.setColor(QPalette::AlternateBase, kSurface);
  pal.setColor(QPalette::Button, kSurfaceHigh);
  pal.setColor(QPalette::WindowText, kText);
  pal.setColor(QPalette::Text, kText);
  pal.setColor(QPalette::ButtonText, kText);
  pal.setColor(QPalette::BrightText, kText);
  pal.setColor(QPalette::PlaceholderText, kTextFaint);
  pal.setColor(QPalette::Highlight, kPrimary);
  pal.setColor(QPalette::HighlightedText, kOnPrimary);
  pal.setColor(QPalette::ToolTipBase, kSurfaceHigh);
  pal.setColor(QPalette::ToolTipText, kText);
  pal.setColor(QPalette::Link, kPrimary);
  // Without a group, setColor() fills all groups, so the disabled colours must come after the
  // general ones or they would be overwritten.
  pal.setColor(QPalette::Disabled, QPalette::Text, kTextFaint);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, kTextFaint);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, kTextFaint);
  app.setPalette(pal);
  app.setFont(font(14));
  // Also reaches widgets that paint themselves: they get a StyleChange event, which IconLabel uses
  // to measure itself again.
  app.setStyleSheet(buildStyleSheet());
}

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
  widget->setProperty(name, value);
  // Dynamic properties take effect in the style sheet only when the widget is polished again.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

void setTextSize(QWidget* widget, int logicalSize) {
  // The unscaled number is only the key to a rule that holds scaled pixels; passing it through
  // px() first would scale twice.
  setStyleProperty(widget, "textSize", QString::number(logicalSize));
}

void setTone(QWidget* widget, const QString& tone) {
  setStyleProperty(widget, "tone", tone);
}

void setMono(QWidget* widget) {
  setStyleProperty(widget, "mono", QStringLiteral("true"));
}

void setBold(QWidget* widget, bool bold) {
  setStyleProperty(widget, "bold", bold ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace velmora::theme
