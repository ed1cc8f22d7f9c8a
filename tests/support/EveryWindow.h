// Deletes every top-level window, as the end of the process would, before the application object
// goes: a window's popups (a menu bar's overflow menu) are top-level widgets too, with a parent;
// they go with their window, and the guarded list never deletes one twice.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

inline void DeleteEveryWindow()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const auto& w : windows)
        if (w && !w->parent())
            delete w.data();
}
