/*
 * Turns a page's words into one searchable text while remembering where each word stands in it, so
 * that a match in the text can be traced back to boxes on the page. Searching and word lookup both
 * rely on the fragments built by that first step. The other functions are independent checks and
 * sums on link targets, match numbers and typed input, and nothing is kept between calls.
 */
#include "core/plans/plan_rules.h"

#include <algorithm>
#include <cmath>

namespace velmora::plans {

PageText pageTextOf(const QList<PageWord>& words) {
  PageText page;
  page.fragments.reserve(words.size());
  for (qsizetype i = 0; i < words.size(); ++i) {
    const PageWord& word = words[i];
    // The start is taken before the word is appended, so it is the index of the word's first
    // character.
    page.fragments.append({word.text, int(page.text.size()), int(word.text.size()), word.box});
    page.text += word.text;
    if (i + 1 == words.size()) break;
    const QRectF& next = words[i + 1].box;
    // With a box 12 points high, centres 6 or more apart mean a new line; smaller shifts stay on
    // the same one.
    if (std::abs(next.center().y() - word.box.center().y()) >= word.box.height() / 2)
      page.text += QLatin1Char('\n');
    else if (word.spaceAfter)
      page.text += QLatin1Char(' ');
  }
  return page;
}

std::optional<QRectF> highlightFor(const PageText& page, const QString& needle) {
  if (needle.isEmpty()) return std::nullopt;
  // Lower-cased piece by piece, so that a letter whose lower case is longer cannot shift the
  // words' places in the text.
  QString lower = page.text;
  for (qsizetype i = 0; i < lower.size(); ++i) {
    const QString one = lower.mid(i, 1).toLower();
    if (one.size() == 1) lower[i] = one[0];
  }
  const qsizetype at = lower.indexOf(needle);
  if (at < 0) return std::nullopt;
  const qsizetype end = at + needle.size();
  std::optional<QRectF> area;
  for (const TextFragment& fragment : page.fragments) {
    // Both ranges exclude their end, so a word that merely touches the match is left out.
    if (at >= fragment.start + fragment.length || fragment.start >= end) continue;
    area = area ? area->united(fragment.box) : fragment.box;
  }
  return area;
}

QString wordAt(const PageText& page, const QPointF& point) {
  for (const TextFragment& fragment : page.fragments) {
    const QRectF& box = fragment.box;
    if (point.x() >= box.left() && point.x() < box.right() && point.y() >= box.top() &&
        point.y() < box.bottom())
      return fragment.text.trimmed();
  }
  return {};
}

QRectF destinationBand(const QSizeF& pageSize, std::optional<double> fromBottom) {
  const double height = pageSize.height();
  // On a page 842 points high, a height of 700 gives top 710 and bottom 646, so the band starts at
  // 132 and is 64 high.
  const double y = fromBottom.value_or(height);
  const double top = std::min(y + 10, height);
  const double bottom = std::max(y - 54, 0.0);
  // From the bottom to the top: the page's top edge is height − top.
  return QRectF(0, height - top, pageSize.width(), std::max(0.0, top - bottom));
}

int steppedMatch(int index, int step, int count) {
  if (count <= 0) return -1;
  // In C++ the remainder of a negative number is negative, hence the added count: from 0 back by 1
  // among 5 gives -1, then 4.
  return ((index + step) % count + count) % count;
}

std::optional<int> typedPage(const QString& text, int pageCount) {
  bool ok = false;
  const QString trimmed = text.trimmed();
  const int page = trimmed.toInt(&ok, 10);
  if (!ok || page < 1 || page > pageCount) return std::nullopt;
  return page;
}

bool opensExternally(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("mailto"));
}

}  // namespace velmora::plans
