#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

class QApplication;
class QWidget;

namespace velmora::theme {

// Colours of the dark theme (seed: Material cyan).
inline const QColor kBackground{0x12, 0x16, 0x1F};
inline const QColor kSurface{0x1E, 0x24, 0x35};
inline const QColor kSurfaceHigh{0x27, 0x2E, 0x42};
inline const QColor kShellBar{0x1A, 0x1F, 0x2C};      // the title bar and the footer of every screen
inline const QColor kShellBarLine{0x2A, 0x31, 0x42};  // the line under the title bar
inline const QColor kOutline{0x3A, 0x44, 0x5C};
inline const QColor kPrimary{0x4F, 0xD8, 0xEB};  // cyan primary of the dark scheme
inline const QColor kOnPrimary{0x00, 0x36, 0x3D};
inline const QColor kCyan{0x00, 0xBC, 0xD4};
inline const QColor kCyanAccent{0x18, 0xFF, 0xFF};
inline const QColor kTeal{0x00, 0x96, 0x88};
inline const QColor kRedAccent{0xFF, 0x52, 0x52};
inline const QColor kGreenAccent{0x69, 0xF0, 0xAE};
inline const QColor kOrangeAccent{0xFF, 0xAB, 0x40};
inline const QColor kAmber{0xFF, 0xC1, 0x07};
inline const QColor kAmberAccent{0xFF, 0xD7, 0x40};
inline const QColor kPinkAccent{0xFF, 0x40, 0x81};
inline const QColor kBlueGrey{0x60, 0x7D, 0x8B};
inline const QColor kLightBlueAccent{0x40, 0xC4, 0xFF};
inline const QColor kLightGreenAccent{0xB2, 0xFF, 0x59};
inline const QColor kAlertRed{0xFF, 0x17, 0x44};  // the border and glow of an alert tile
inline const QColor kAlert{0xB3, 0x12, 0x2E};
inline const QColor kPanelDark{0x0D, 0x11, 0x17};
inline const QColor kText{0xFF, 0xFF, 0xFF};
// White at lower strengths, for what stands back.
inline const QColor kTextDim{0xFF, 0xFF, 0xFF, 0xB3};     // 70 %: secondary texts, icons, axis labels
inline const QColor kTextMuted{0xFF, 0xFF, 0xFF, 0x99};   // 60 %: the subtitle of a row at rest
inline const QColor kTextHint{0xFF, 0xFF, 0xFF, 0x8A};    // 54 %: hints, counts, subtitles of HMI tiles
inline const QColor kTextFaint{0xFF, 0xFF, 0xFF, 0x80};   // 50 %
inline const QColor kMarkOff{0xFF, 0xFF, 0xFF, 0x61};     // 38 %: a mark or status chip that is off
inline const QColor kStoppedDot{0xFF, 0xFF, 0xFF, 0x4D};  // 30 %: the background logger's dot while stopped
inline const QColor kInactive{0xFF, 0xFF, 0xFF, 0x3D};  // 24 %: idle lamps, unavailable actions, chart frames
inline const QColor kChartGrid{0xFF, 0xFF, 0xFF, 0x1A};  // 10 %: grid lines of a chart
inline const QColor kDivider{0xFF, 0xFF, 0xFF, 0x12};    // 7 %: lines between rows
inline const QColor kHover{0xFF, 0xFF, 0xFF, 0x0A};      // 4 %: a row under the pointer, an HMI tile's face

// Things with a colour of their own.
inline const QColor kMessageBar{0x32, 0x3A, 0x4F};  // the short message at the bottom of the window
inline const QColor kStartFill{0x2E, 0x7D, 0x32};   // filled buttons that connect or start
inline const QColor kStopFill{0xC6, 0x28, 0x28};    // filled buttons that stop
// The controller's life bit: the heart while the bit is set, and dimmed while not.
inline const QColor kLifeBitOn{0xFF, 0x40, 0x81};
inline const QColor kLifeBitOff{0xFF, 0x40, 0x81, 0x40};
// The maker's banner: its mark's gradient (the green also marks the update banner) and glyph.
inline const QColor kBannerGreen{0x34, 0xD3, 0x99};
inline const QColor kBannerCyan{0x22, 0xD3, 0xEE};
inline const QColor kBannerMark{0x0A, 0x0D, 0x12};
// The badges of a fault's title: analog and inverted.
inline const QColor kAnalogBadgeText{0x7E, 0xE0, 0xFF};
inline const QColor kAnalogBadge{0x1F, 0x3A, 0x4A};
inline const QColor kInvertedBadgeText{0xC9, 0xB6, 0xFF};
inline const QColor kInvertedBadge{0x3A, 0x2E, 0x5E};
// The labels of the graph cursors' rows; the cursors themselves are amber (Y) and light blue (T).
inline const QColor kYCursorLabel{0xFF, 0xE5, 0x7F};
inline const QColor kTCursorLabel{0x80, 0xD8, 0xFF};
// The I/O list: the cable links (Material purple 200), and the comment and photo icons of a row
// that has none.
inline const QColor kCableLink{0xCE, 0x93, 0xD8};
inline const QColor kIconEmpty{0xFF, 0xFF, 0xFF, 0x4D};  // white at 30 %
// The plant schema editor's canvas, its grid, and the border of a tile without bindings.
inline const QColor kSchemaCanvas{0x16, 0x1A, 0x24};
inline const QColor kSchemaGrid{0x22, 0x28, 0x38};
inline const QColor kUnboundBorder{0xFF, 0xFF, 0xFF, 0x3D};  // white at 24 %

// The buttons of a mode selector, by the mode's position (the ninth takes the first again).
inline const QColor kModePalette[] = {{0x40, 0xA0, 0x2B}, {0xFE, 0x64, 0x0B}, {0xDF, 0x8E, 0x1D},
                                      {0xD2, 0x0F, 0x39}, {0x1E, 0x66, 0xF5}, {0x88, 0x39, 0xEF},
                                      {0x17, 0x92, 0x99}, {0xEA, 0x76, 0xCB}};
QColor modeColour(int position);
// A dummy component of the simulation panel while switched on (while off it shows kSurface).
inline const QColor kDummyOn{0x38, 0x8E, 0x3C};

// The colour at the given opacity (0 … 1).
QColor withAlpha(QColor colour, double alpha);
// The colour t of the way from a to b (0 … 1), alpha included.
QColor mix(const QColor& a, const QColor& b, double t);

// The text scale of the whole interface (store key "ui_scale"). Sizes given in logical pixels are
// multiplied by it; painted widgets read it in their paint events.
double scale();
int px(double logical);
QFont font(double logicalSize, QFont::Weight weight = QFont::Normal);
// The one monospaced family, for codes, passwords, tag names and program text.
inline constexpr const char* kMonoFamily = "DejaVu Sans Mono";
// The monospaced font at a size of the text scale (as font()), or at a pixel size.
QFont monoFont(double logicalSize, QFont::Weight weight = QFont::Normal);
QFont monoPixelFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// Applies palette, fonts and the style sheet for the given scale to the whole application. Every
// widget is re-polished, so sizes given through the style sheet follow at once.
void apply(QApplication& app, double scale);

// Marks a label for one of the style sheet's text sizes (10 … 28 logical pixels) and tones
// ("dim", "faint", "teal", "error", "success", "warning", "accent"). The style sheet does the rest,
// also after a change of scale. (The style sheet gives every widget its family and size, so
// QWidget::setFont has no effect on styled widgets: use these.) A QToolButton with the property
// small=true gets 18-pixel icons instead of 24.
// Sets a property the style sheet selects on ([name="value"]) and re-polishes the widget.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);
void setTextSize(QWidget* widget, int logicalSize);
void setTone(QWidget* widget, const QString& tone);
void setBold(QWidget* widget, bool bold = true);
// The monospaced family, for codes, passwords and tag names.
void setMono(QWidget* widget);

}  // namespace velmora::theme
