#pragma once

#include <functional>

#include <QRect>

namespace zembrel {

class ClickLabel;

// The reels inside the reel window: ten buttons that stay down, "Reel 1" to
// "Reel 10" (check boxes to assistive technology), whose press clicks the
// reel and which are checked while the reel is chosen as the source of a swap.
struct ReelParts
{
    int count = 0;
    // Reel r's click band, in the reel window's own coordinates, 1 <= r <= count.
    std::function<QRect(int reel)> band;
    std::function<bool(int reel)> chosen;
};
void setReelParts(ClickLabel* reelWindow, ReelParts parts);
// Tells assistive technology of the reels whose choice changed since it was last told.
void reelChoicesChanged(ClickLabel* reelWindow);

} // namespace zembrel
