// Points the home, config, data and documents folders into one folder, so that a test, a
// benchmark or a picture tool never reads or writes the user's own preferences and logs.
#pragma once

#include <QString>
#include <QtGlobal>

inline void UsePrivateHome(const QString& home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/data").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home + "/Documents").toLocal8Bit());
}
