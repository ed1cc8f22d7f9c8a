// What the settings window makes of the rolling-log values the user gives: the period typed in
// hours and the folder chosen. Plain functions, so the rules are tested without a window.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace ridod::settings {

// A period beyond a year is a typing slip, and the preferences file keeps a 32-bit number; below
// 1 (0 and negative values included) a rolling log never rolls over.
inline constexpr int64_t kMaxRollingLogHours = 366 * 24;
inline constexpr int64_t kMinRollingLogHours = -kMaxRollingLogHours;

// The typed period: its leading number, truncated toward zero ("2.9" gives 2, "-2.9" gives -2,
// text that is no number gives 0), held within the bounds above, a number too large to read
// included.
int64_t ReadRollHours(QStringView text);

enum class FolderVerdict {
    Accepted,
    TooLong,      // the preferences file could not hold the path: refused
    NotWritable,  // kept, but the user is warned that no log can be written there
    NotUtf8,      // the name is not UTF-8, so the path given names another folder: refused
};

FolderVerdict CheckRollingLogFolder(const QString& nativePath);

// The message shown for a folder that is refused or warned about; empty for an accepted one.
QString FolderVerdictText(FolderVerdict verdict, const QString& nativePath);

}  // namespace ridod::settings
