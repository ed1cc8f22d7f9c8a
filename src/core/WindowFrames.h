// The store of saved window frames: each window class has a slot in the settings' frame arrays,
// kept across runs in the preferences file, and a saved frame is only put back where a screen shows it.
#pragma once

#include "core/AppSettings.h"

#include <QList>
#include <QRect>

#include <cstdint>
#include <optional>

namespace ridod {

// The slot numbers are those of the preferences file; the unnamed ones are unused.
enum class WindowFrameSlot {
    Main = 0,
    Planes = 2,
    MessageList = 3,
    Messages = 4,  // shared by every messages window
    MessagesPerMinute = 5,
    Frequencies = 7,
    Flights = 8,
};

struct WindowFrame {
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;
};

WindowFrame SavedWindowFrame(const AppSettings& settings, WindowFrameSlot slot);
void StoreWindowFrame(AppSettings& settings, WindowFrameSlot slot, const WindowFrame& frame);
void StoreWindowPosition(AppSettings& settings, WindowFrameSlot slot, int64_t x, int64_t y);
void StoreWindowSize(AppSettings& settings, WindowFrameSlot slot, int64_t width, int64_t height);

// A slot's frame holds a size only once a window has been shown there.
bool HasSavedFrame(const WindowFrame& frame);

// The parts of a saved frame to apply to a window: a frame that lies off every screen is dropped
// whole; a position too high up, or a size too small, leaves that part of the window as it is.
struct WindowPlacement {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> width;
    std::optional<int> height;
};
WindowPlacement PlaceSavedFrame(const WindowFrame& saved, const QList<QRect>& screens);

}  // namespace ridod
