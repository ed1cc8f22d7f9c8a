// Reopening windows where the user left them: each window class has a slot of saved frames.
#include "core/App.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ridod {

namespace {
constexpr int64_t kRejectedFrame = -99999;
constexpr int64_t kOffScreenMargin = 100;
constexpr int64_t kMinimumTop = 40;
constexpr int64_t kMinimumSize = 100;
// Saved values went through a file: beyond this they are damage, and a widget cannot take them.
constexpr int64_t kLargestCoordinate = 1000000;
}  // namespace

void App::SetWindowPositionFromSaved(QWidget* window, int slot)
{
    if (!window || slot < 0 || slot > kSettingsArrayUpperBound)
        return;
    const auto s = static_cast<size_t>(slot);
    int64_t x = windowSavedXPos[s];
    int64_t y = windowSavedYPos[s];
    int64_t w = windowSavedWidth[s];
    int64_t h = windowSavedHeight[s];
    if (w == 0 || h == 0) {
        windowSavedXPos[s] = window->x();
        windowSavedYPos[s] = window->y();
        windowSavedWidth[s] = window->width();
        windowSavedHeight[s] = window->height();
        return;
    }
    int64_t minLeft = 0, maxRight = 0, minTop = 0, maxBottom = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->geometry();
        minLeft = std::min<int64_t>(minLeft, r.left());
        minTop = std::min<int64_t>(minTop, r.top());
        maxRight = std::max<int64_t>(maxRight, int64_t{r.left()} + r.width());
        maxBottom = std::max<int64_t>(maxBottom, int64_t{r.top()} + r.height());
    }
    if (x > maxRight - kOffScreenMargin || x < minLeft - kOffScreenMargin ||
        y > maxBottom - kOffScreenMargin || y < minTop - kOffScreenMargin) {
        x = y = w = h = kRejectedFrame;
    }
    const auto clampToInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, -kLargestCoordinate, kLargestCoordinate));
    };
    if (x > kRejectedFrame)
        window->move(clampToInt(x), window->y());
    if (y >= kMinimumTop)
        window->move(window->x(), clampToInt(y));
    if (w > kMinimumSize)
        window->resize(clampToInt(w), window->height());
    if (h > kMinimumSize)
        window->resize(window->width(), clampToInt(h));
}

}  // namespace ridod
