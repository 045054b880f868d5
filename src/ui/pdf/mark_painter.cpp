/*
 * Draws plan marks whose positions are stored as fractions of the page, so one list fits a page of
 * any pixel size. MarkImages is the lookup for image marks: the caller decodes and inserts
 * beforehand, and paintMarks() only searches it, never decoding while it paints. paintSelection()
 * is a separate pass for a single mark.
 */
#include "ui/pdf/mark_painter.h"

#include "core/plans/mark_rules.h"
#include "core/plans/plan_symbols.h"
#include "ui/symbols/plan_symbol_painter.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QTextOption>

namespace velmora {
namespace {

const QColor kSelection(0x22, 0xD3, 0xEE);
const QColor kPendingImage(0xFF, 0xFF, 0xFF, 0x3D);
constexpr double kTextWrap = 400;

QColor colourOf(const PlanAnnotation& mark) {
  // The stored number is narrowed to 32 bits and read as 0xAARRGGBB. fromRgba() keeps the alpha:
  // 0x80FF0000 gives a half transparent red.
  return QColor::fromRgba(QRgb(quint32(mark.color)));
}

}  // namespace

QByteArray MarkImages::keyOf(const QString& base64) {
  return QCryptographicHash::hash(base64.toLatin1(), QCryptographicHash::Sha256);
}

QImage MarkImages::decode(const QString& base64) {
  // Strict decoding: by default Qt skips invalid characters and would go on with damaged bytes.
  const auto bytes =
      QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!bytes) return {};
  return QImage::fromData(*bytes);
}

const QImage* MarkImages::find(const QString& base64) const {
  const auto it = m_images.constFind(keyOf(base64));
  // The pointer leads into the hash, so use it before the next insert() or clear().
  return it == m_images.cend() ? nullptr : &*it;
}

// Replaces an entry with the same key. A null image can be stored too; find() then returns it, and
// paintMarks() draws nothing instead of the grey box.
void MarkImages::insert(const QString& base64, const QImage& image) {
  m_images.insert(keyOf(base64), image);
}

bool MarkImages::contains(const QString& base64) const {
  return m_images.contains(keyOf(base64));
}

void paintMarks(QPainter& painter, const QList<PlanAnnotation>& marks, const QSizeF& page,
                const MarkImages& images) {
  const plans::MarkSizes sizes = plans::markSizes(page.width());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PlanAnnotation& mark : marks) {
    // On a page 800 pixels wide, x1 = 0.25 lands at 200.
    const QPointF p1(mark.x1 * page.width(), mark.y1 * page.height());
    const QPointF p2(mark.x2 * page.width(), mark.y2 * page.height());
    const QColor colour = colourOf(mark);
    if (mark.type == QLatin1String("line") || mark.type == QLatin1String("rect")) {
      painter.setPen(QPen(colour, sizes.lineWidth));
      painter.setBrush(Qt::NoBrush);
      if (mark.type == QLatin1String("line"))
        painter.drawLine(p1, p2);
      else
        painter.drawRect(QRectF(p1, p2).normalized());
    } else if (mark.type == QLatin1String("text")) {
      QFont font = painter.font();
      // A pixel size must be above zero, so tiny pages or scales end at 1. Size and weight are set
      // anew for each text mark, so nothing adds up from one to the next.
      font.setPixelSize(std::max(1, int(std::lround(sizes.fontSize * mark.scale))));
      font.setWeight(QFont::Bold);
      painter.setFont(font);
      painter.setPen(colour);
      QTextOption wrap;
      wrap.setWrapMode(QTextOption::WordWrap);
      // The height is merely large enough not to limit the text; only the width makes it wrap.
      painter.drawText(QRectF(p1, QSizeF(kTextWrap, 100000)), mark.text, wrap);
    } else if (mark.type == QLatin1String("symbol")) {
      // A plan symbol of that name, else a schema symbol; an unknown name draws nothing.
      const double size = sizes.symbolSize * mark.scale;
      if (const auto plan = plans::planSymbolByName(mark.text))
        paintPlanSymbol(painter, *plan, p1, colour, size);
      else if (const auto schema = plans::schemaSymbolByName(mark.text))
        paintSchemaSymbol(painter, *schema, p1, colour, size);
    } else if (mark.type == QLatin1String("image")) {
      const QRectF box(p1, p2);
      if (const QImage* image = mark.image.isEmpty() ? nullptr : images.find(mark.image))
        painter.drawImage(box, *image);
      else
        painter.fillRect(box, kPendingImage);
    }
  }
  painter.restore();
}

void paintSelection(QPainter& painter, const PlanAnnotation& mark, const QSizeF& page) {
  // Margin and dots are in painter units, so they keep their size whatever the page measures.
  const QRectF box = plans::markBox(mark, page).adjusted(-6, -6, 6, 6);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kSelection, 1.6));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSelection);
  for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
    painter.drawEllipse(corner, 4, 4);
  painter.restore();
}

}  // namespace velmora
