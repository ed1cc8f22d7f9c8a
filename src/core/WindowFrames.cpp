/*
 * Reads and writes each window slot's saved frame in the settings' four parallel arrays, using the
 * slot's enum value as the index. It also decides which parts of a saved frame may be put back on
 * the current screens. PlaceSavedFrame first drops a frame whose corner lies outside the union of
 * the screens. It then keeps each remaining part only if it passes its own bound, and narrows each
 * kept value into int range.
 */
#include "core/WindowFrames.h"

#include <algorithm>

namespace ridod {

namespace {
// Written into all four parts of a dropped frame, so every test below fails and the placement
// comes back empty.
constexpr int64_t kRejectedFrame = -99999;
constexpr int64_t kOffScreenMargin = 100;
constexpr int64_t kMinimumTop = 40;
constexpr int64_t kMinimumSize = 100;
// Saved values went through a file: beyond this they are damage, and a widget cannot take them.
constexpr int64_t kLargestCoordinate = 1000000;

size_t index(WindowFrameSlot slot)
{
    return static_cast<size_t>(slot);
}

// Bounds the value to plus or minus a million before the cast, so the narrowing to int cannot
// overflow.
int clampToInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, -kLargestCoordinate, kLargestCoordinate));
}
}  // namespace

WindowFrame SavedWindowFrame(const AppSettings& settings, WindowFrameSlot slot)
{
    const size_t s = index(slot);
    return {settings.windowSavedXPos[s], settings.windowSavedYPos[s], settings.windowSavedWidth[s],
            settings.windowSavedHeight[s]};
}

void StoreWindowFrame(AppSettings& settings, WindowFrameSlot slot, const WindowFrame& frame)
{
    StoreWindowPosition(settings, slot, frame.x, frame.y);
    StoreWindowSize(settings, slot, frame.width, frame.height);
}

void StoreWindowPosition(AppSettings& settings, WindowFrameSlot slot, int64_t x, int64_t y)
{
    settings.windowSavedXPos[index(slot)] = x;
    settings.windowSavedYPos[index(slot)] = y;
}

void StoreWindowSize(AppSettings& settings, WindowFrameSlot slot, int64_t width, int64_t height)
{
    settings.windowSavedWidth[index(slot)] = width;
    settings.windowSavedHeight[index(slot)] = height;
}

bool HasSavedFrame(const WindowFrame& frame)
{
    return frame.width != 0 && frame.height != 0;
}

WindowPlacement PlaceSavedFrame(const WindowFrame& saved, const QList<QRect>& screens)
{
    int64_t x = saved.x;
    int64_t y = saved.y;
    int64_t w = saved.width;
    int64_t h = saved.height;
    // The bounds start at the origin, so the origin always counts as on screen; with no screens
    // they stay 0, and only a corner at exactly -100, -100 survives.
    int64_t minLeft = 0, maxRight = 0, minTop = 0, maxBottom = 0;
    for (const QRect& r : screens) {
        minLeft = std::min<int64_t>(minLeft, r.left());
        minTop = std::min<int64_t>(minTop, r.top());
        maxRight = std::max<int64_t>(maxRight, int64_t{r.left()} + r.width());
        maxBottom = std::max<int64_t>(maxBottom, int64_t{r.top()} + r.height());
    }
    // The corner may stand up to 100 past any edge: one 1920x1080 screen at 0,0 gives maxRight
    // 1920, so x 1820 is kept and x 1821 drops the whole frame.
    if (x > maxRight - kOffScreenMargin || x < minLeft - kOffScreenMargin ||
        y > maxBottom - kOffScreenMargin || y < minTop - kOffScreenMargin) {
        x = y = w = h = kRejectedFrame;
    }
    WindowPlacement placement;
    if (x > kRejectedFrame)
        placement.x = clampToInt(x);
    if (y >= kMinimumTop)
        placement.y = clampToInt(y);
    if (w > kMinimumSize)
        placement.width = clampToInt(w);
    if (h > kMinimumSize)
        placement.height = clampToInt(h);
    return placement;
}

}  // namespace ridod
