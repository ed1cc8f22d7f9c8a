// The settings windows' notices that are on screen, for the tests to read and close.
#pragma once

#include "settings/SettingsNotice.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QWidget>

inline QList<QMessageBox*> Notices()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == ridod::settings::kSettingsNoticeName && w->isVisible())
            boxes.append(qobject_cast<QMessageBox*>(w));
    return boxes;
}

inline void CloseNotices()
{
    for (QMessageBox* box : Notices())
        box->close();
}
