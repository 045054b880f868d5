// The plan screen's rules without a PDF: page text and its word boxes, the highlight as the union
// of the words a match touches, the word under a right click, the band of a link destination, the
// match and page steps, and the addresses a document may open.

#include "core/plans/plan_rules.h"

#include <gtest/gtest.h>

using namespace velmora::plans;

namespace {

// "Kabel W101" on one line, "-X1:3" below it; boxes in page points, origin top left.
PageText sample() {
  return pageTextOf({{"Kabel", QRectF(100, 100, 40, 12), true},
                     {"W101", QRectF(145, 100, 35, 12), false},
                     {"-X1:3", QRectF(100, 130, 38, 12), true},
                     {"Pumpe", QRectF(300, 130, 45, 12), false},
                     {"(Süd)", QRectF(346, 130, 40, 12), false}});
}

}  // namespace

TEST(PlanRules, PageTextJoinsWordsByLineAndBlank) {
  const PageText page = sample();
  EXPECT_EQ(page.text, "Kabel W101\n-X1:3 Pumpe(Süd)");
  ASSERT_EQ(page.fragments.size(), 5);
  EXPECT_EQ(page.fragments[1].start, 6);
  EXPECT_EQ(page.fragments[2].start, 11);
  EXPECT_EQ(page.fragments[4].start, 22);
  EXPECT_EQ(page.fragments[4].length, 5);
}

TEST(PlanRules, TheHighlightUnitesTheBoxesOfTheWordsAMatchTouches) {
  const PageText page = sample();
  const struct {
    const char* needle;
    std::optional<QRectF> area;
  } cases[] = {
      {"kabel w101", QRectF(100, 100, 80, 12)},  // two words
      {"el w", QRectF(100, 100, 80, 12)},        // parts of two words
      {"w101", QRectF(145, 100, 35, 12)},        // one
      {"w101\n-x1", QRectF(100, 100, 80, 42)},   // over a line end
      {"pumpe(süd)", QRectF(300, 130, 86, 12)},  // lower-cased page, umlaut
      {"ventil", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(highlightFor(page, QString::fromUtf8(c.needle)), c.area) << c.needle;
}

TEST(PlanRules, ARightClickFindsTheWordUnderItWithItsEdges) {
  const PageText page = sample();
  EXPECT_EQ(wordAt(page, {100, 100}), "Kabel");  // left and top edges inside
  EXPECT_EQ(wordAt(page, {139.9, 111.9}), "Kabel");
  EXPECT_EQ(wordAt(page, {140, 105}), "");  // right edge outside, and no word before W101
  EXPECT_EQ(wordAt(page, {120, 112}), "");  // bottom edge outside
  EXPECT_EQ(wordAt(page, {310, 135}), "Pumpe");
  EXPECT_EQ(wordAt(page, {10, 10}), "");
}

TEST(PlanRules, ADestinationLightsA64PointBandClampedToThePage) {
  const QSizeF a4(595, 842);
  // From the bottom 700: 710 down to 646, that is 132 to 196 from the top.
  EXPECT_EQ(destinationBand(a4, 700.0), QRectF(0, 132, 595, 64));
  // No height given (a "Fit" destination): the page's top, the band cut at the top edge.
  EXPECT_EQ(destinationBand(a4, std::nullopt), QRectF(0, 0, 595, 54));
  EXPECT_EQ(destinationBand(a4, 900.0), QRectF(0, 0, 595, 0));    // above the page: nothing left
  EXPECT_EQ(destinationBand(a4, 20.0), QRectF(0, 812, 595, 30));  // cut at the bottom
}

TEST(PlanRules, MatchesWrapAndTypedPagesMustExist) {
  EXPECT_EQ(steppedMatch(2, 1, 3), 0);
  EXPECT_EQ(steppedMatch(0, -1, 3), 2);
  EXPECT_EQ(steppedMatch(0, 1, 0), -1);
  EXPECT_EQ(typedPage(" 3 ", 5), 3);
  EXPECT_EQ(typedPage("5", 5), 5);
  for (const char* text : {"0", "6", "-1", "2.5", "zwei", ""})
    EXPECT_EQ(typedPage(text, 5), std::nullopt) << text;
}

TEST(PlanRules, OnlyWebAndMailAddressesAreOpened) {
  for (const char* url : {"http://example.org/a.pdf", "https://example.org", "mailto:service@example.org",
                          "HTTPS://EXAMPLE.ORG"})
    EXPECT_TRUE(opensExternally(QUrl(url))) << url;
  for (const char* url : {"file:///etc/passwd", "smb://server/share", "/usr/bin/xterm", "javascript:alert(1)",
                          "launch:calc.exe", ""})
    EXPECT_FALSE(opensExternally(QUrl(url))) << url;
}
