// Services every window shares: tooltips, scrolling a text area to its end, putting a window
// at its saved frame, showing a file in the desktop's file manager and a problem in a box.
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

// False on the platforms of headless runs (offscreen, minimal), where no one sees a box and a
// modal one would wait for ever: there stderr is the place for a problem.
bool CanShowBoxes();
// A warning box with the product's name as its title, when there is a screen to show it on.
void ShowProblemBox(const QString& text);

}  // namespace ridod
