#pragma once

#include <QMargins>

// The spacings that recur across the screens, in logical pixels. A distance that belongs to one
// widget alone stays with it.
namespace velmora::spacing {

// Between neighbouring controls, and between the cards of a list.
inline constexpr int kGap = 8;
// Between the rows of a card, and between the controls of one of its rows.
inline constexpr int kCardGap = 10;
// Between a title line and the line under it.
inline constexpr int kLineGap = 2;
// Between the leading icon of a list card and its texts.
inline constexpr int kIconGap = 16;

// The inside of a card.
inline constexpr QMargins kCardPadding{16, 14, 16, 14};
// Around the body of a list screen (filter row and list); the list runs on to the footer.
inline constexpr QMargins kListScreenPadding{16, 12, 16, 8};
// Around the centred column of a form screen.
inline constexpr QMargins kColumnScreenPadding{16, 16, 16, 16};
// Above and below the note that stands in for an empty list.
inline constexpr QMargins kEmptyNotePadding{0, 16, 0, 16};

}  // namespace velmora::spacing
