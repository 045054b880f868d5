/*
 * Paints a banner strip of fixed height and opens the stored web address on a left click. The
 * address is not kept in the widget: url() reads it from the store each time, and the cursor, the
 * painted text and the click all go through it. A change of style or language leads back to a
 * repaint, where sizes and texts are worked out afresh.
 */
#include "ui/frame/ad_footer.h"

#include "core/store/key_value_store.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QUrl>

namespace velmora {

AdFooter::AdFooter(KeyValueStore* store, QWidget* parent) : QWidget(parent), m_store(store) {
  setObjectName(QStringLiteral("adFooter"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(theme::px(60));
  setCursor(url().isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// No store, no entry and an entry of blanks all come out as an empty string, which the callers
// take as "no address".
QString AdFooter::url() const {
  return m_store ? m_store->getString(QString::fromLatin1(kUrlKey)).value_or(QString()).trimmed() : QString();
}

QString AdFooter::addressLine() const {
  const QString tail = tr("Licences, downloads & more");
  QString shown = url();
  // Cut for display only, and only at the start: the click works with url(), scheme included.
  shown.remove(QRegularExpression(QStringLiteral("^https?://")));
  return shown.isEmpty() ? tail : shown + QStringLiteral(" — ") + tail;
}

QSize AdFooter::sizeHint() const {
  return {theme::px(320), theme::px(60)};
}

void AdFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), theme::kShellBar);

  const int pad = theme::px(16);
  const int mark = theme::px(32);
  const QRectF square(pad, (height() - mark) / 2.0, mark, mark);
  QLinearGradient gradient(square.topLeft(), square.topRight());
  gradient.setColorAt(0, theme::kBannerGreen);
  gradient.setColorAt(1, theme::kBannerCyan);
  QPainterPath path;
  path.addRoundedRect(square, theme::px(8), theme::px(8));
  p.fillPath(path, gradient);
  p.setPen(theme::kBannerMark);
  p.setFont(theme::font(18, QFont::Black));
  p.drawText(square, Qt::AlignCenter, QStringLiteral("O"));

  const int textLeft = int(square.right()) + theme::px(12);
  const int iconSize = theme::px(20);
  // What is left between the mark and the icon. With a width of 320, a pad of 16, a mark of 32 and
  // an icon of 20, the text starts at 60 and gets 320 - 60 - 16 - 20 - 8 = 216.
  const QRect textRect(textLeft, 0, width() - textLeft - pad - iconSize - theme::px(8), height());
  p.setPen(theme::kText);
  p.setFont(theme::font(13, QFont::Bold));
  const QFontMetrics nameMetrics(p.font());
  const int nameHeight = nameMetrics.height();
  const int lineGap = theme::px(2);
  p.setFont(theme::font(11));
  const int addressHeight = QFontMetrics(p.font()).height();
  // Both fonts are measured before anything is drawn, because the two lines are centred as one
  // block: heights of 16 and 14 with a gap of 2 in a strip of 60 start at 14.
  const int top = (height() - nameHeight - lineGap - addressHeight) / 2;
  p.setFont(theme::font(13, QFont::Bold));
  p.drawText(QRect(textRect.left(), top, textRect.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
             nameMetrics.elidedText(QStringLiteral("Ostrel Technology Solutions"), Qt::ElideRight,
                                    textRect.width()));
  p.setFont(theme::font(11));
  p.setPen(theme::kTextDim);
  p.drawText(QRect(textRect.left(), top + nameHeight + lineGap, textRect.width(), addressHeight),
             Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(p.font()).elidedText(addressLine(), Qt::ElideRight, textRect.width()));

  p.drawPixmap(width() - pad - iconSize, (height() - iconSize) / 2,
               Icons::pixmap(QStringLiteral("open_in_new"), theme::kTextDim, iconSize, devicePixelRatioF()));
}

void AdFooter::mouseReleaseEvent(QMouseEvent* event) {
  const QString address = url();
  if (event->button() != Qt::LeftButton || address.isEmpty()) return;
  // Completes an address entered without a scheme to http, so it still passes the scheme test
  // below.
  const QUrl target = QUrl::fromUserInput(address);
  // Only web addresses are opened; anything else in the setting is ignored.
  if (target.scheme() != QLatin1String("https") && target.scheme() != QLatin1String("http")) return;
  // Emitted before the desktop is asked, so it reports the click and not that a browser opened.
  Q_EMIT opened(target.toString());
  QDesktopServices::openUrl(target);
}

void AdFooter::changeEvent(QEvent* event) {
  // The height is a pixel count fixed at construction, so it has to be taken again when the scale
  // behind theme::px changes.
  if (event->type() == QEvent::StyleChange) setFixedHeight(theme::px(60));
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) update();
  QWidget::changeEvent(event);
}

}  // namespace velmora
