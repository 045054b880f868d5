#pragma once

// The widget-free rules of the plan screen: a page's text with the boxes of its words, where a
// searched text stands on the page, what a right click points at, the band a link destination
// lights up, and which addresses a document may open.
//
// Page points are the PDF's points with the origin at the page's top left, as the PDF library
// gives text boxes; a link destination gives its height from the page's bottom, as PDF does.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmora::plans {

// One word as the PDF library finds it.
struct PageWord {
  QString text;
  QRectF box;  // page points
  bool spaceAfter = false;
};

// A word of the page text: where it stands in the text and on the page.
struct TextFragment {
  QString text;
  int start = 0;
  int length = 0;
  QRectF box;
};

struct PageText {
  QString text;  // the words in reading order, a blank or a line end between them
  QList<TextFragment> fragments;
};

// Joins the words: a blank after a word followed by one, a line end where the next word starts
// below it, nothing between the parts of one word.
PageText pageTextOf(const QList<PageWord>& words);

// The union of the boxes of the words the first occurrence of `needle` (lower case) touches in the
// lower-cased page text; none when it does not occur or is empty.
std::optional<QRectF> highlightFor(const PageText& page, const QString& needle);

// The first word, in reading order, whose box holds the point (left and top edges inside, right
// and bottom outside), trimmed; empty when there is none.
QString wordAt(const PageText& page, const QPointF& point);

// The band a followed link lights up: the page's width, from 10 points above the destination's
// height (at most the page's top) to 54 below it (at least its bottom). A destination that gives
// no height means the page's top. `fromBottom` is in points from the page's bottom; the band
// comes back in page points.
QRectF destinationBand(const QSizeF& pageSize, std::optional<double> fromBottom);

// The match after stepping from `index` by `step` among `count`, wrapping at both ends.
int steppedMatch(int index, int step, int count);

// The page a typed text asks for: a whole number from 1 to the page count, after trimming.
std::optional<int> typedPage(const QString& text, int pageCount);

// Whether a document's link to this address is opened: web and mail addresses only, never a file,
// a share or a program.
bool opensExternally(const QUrl& url);

}  // namespace velmora::plans
