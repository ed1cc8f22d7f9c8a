/*
 * Reads the typed rolling-log period as whole hours within fixed bounds and judges a chosen folder
 * path by the preferences file's byte limit, its encoding and whether it names a writable folder;
 * FolderVerdictText words each verdict.
 */
#include "settings/RollingLogChoice.h"

#include "common/LeadingNumber.h"
#include "core/PreferencesFile.h"

#include <QFileInfo>

#include <cmath>

namespace ridod::settings {

int64_t ReadRollHours(QStringView text)
{
    // Clamped before truncation; the bounds are whole, so the result stays within them, and "9000"
    // gives 8784.
    const double held = LeadingNumberWithin(text, static_cast<double>(kMinRollingLogHours),
                                            static_cast<double>(kMaxRollingLogHours));
    return static_cast<int64_t>(std::trunc(held));
}

FolderVerdict CheckRollingLogFolder(const QString& nativePath)
{
    // Counted in UTF-8 bytes, as the file's limit is, and checked first so an over-long path is
    // refused before the disk is consulted.
    if (nativePath.toUtf8().size() > PreferencesFile::kMaxStringBytes)
        return FolderVerdict::TooLong;
    // The bytes of a name that is not UTF-8 reach the program as U+FFFD, and the path then names
    // another folder or none; a folder really named with that character is found as it is.
    if (nativePath.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(nativePath))
        return FolderVerdict::NotUtf8;
    const QFileInfo folder(nativePath);
    // A missing path, a plain file and a read-only folder all give NotWritable.
    if (!folder.isDir() || !folder.isWritable())
        return FolderVerdict::NotWritable;
    return FolderVerdict::Accepted;
}

QString FolderVerdictText(FolderVerdict verdict, const QString& nativePath)
{
    switch (verdict) {
    case FolderVerdict::TooLong:
        return QStringLiteral("The folder's path is longer than the settings can keep (%1 bytes at most), "
                              "so the rolling-log folder was not changed:\n%2")
            .arg(PreferencesFile::kMaxStringBytes)
            .arg(nativePath);
    case FolderVerdict::NotWritable:
        return QStringLiteral("The program cannot write in this folder, so no rolling log can be made "
                              "there:\n%1")
            .arg(nativePath);
    case FolderVerdict::NotUtf8:
        return QStringLiteral("The folder's name is not valid UTF-8 text, so the settings cannot keep it "
                              "and the rolling-log folder was not changed. Rename the folder or choose "
                              "another:\n%1")
            .arg(nativePath);
    case FolderVerdict::Accepted:
        break;
    }
    // Accepted, or a value outside the enumeration, gets no message.
    return {};
}

}  // namespace ridod::settings
