// Services every window shares: tooltips, scrolling a text area to its end, putting a window
// at its saved frame and showing a file in the desktop's file manager.
#pragma once

#include "core/WindowFrames.h"

#include <QString>

class QTextEdit;
class QWidget;

namespace ridod {

// Shows a tooltip just below the pointer, unless the user hid tooltips.
void MyShowToolTip(const QString& text);
void ScrollTextAreaToEnd(QTextEdit* area);
// Puts the window at the frame saved in its slot; a slot with no frame yet takes the window's own.
void SetWindowPositionFromSaved(QWidget* window, WindowFrameSlot slot);
// Shows the file selected in the desktop's file manager; failing that, opens its folder.
void mShowFile(const QString& path);

}  // namespace ridod
