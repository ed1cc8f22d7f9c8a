// The preferences file "VLX RIDOD Prefs": the one persistent store of AppSettings. AppModel::ReadPrefs
// and AppModel::WritePrefs call it at start-up and quit; only this code knows the file's byte layout.
#pragma once

#include "core/AppSettings.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace ridod {

namespace PreferencesFile {

inline constexpr char kFileName[] = "VLX RIDOD Prefs";

// Of each 101-entry settings array the file holds entries 0 to 99; entry 100 is never touched.
inline constexpr int kStoredEntries = 100;
// A text is stored behind one length byte.
inline constexpr int kMaxStringBytes = 255;
// A list holds at most this many texts; a longer one is saved cut to it.
inline constexpr uint32_t kMaxListEntries = 10000;
// A file larger than this is damaged or hostile; only its first bytes are read.
inline constexpr qsizetype kMaxFileBytes = 64 * 1024 * 1024;

// Values of a first start (no file), and the bounds that reading enforces.
inline constexpr int64_t kDefaultGraphing = 1;
inline constexpr int64_t kDefaultSoundChannel = 1;
inline constexpr int64_t kDefaultSuppressBad = 0;
inline constexpr int64_t kDefaultInputGain = 100;
inline constexpr int64_t kDefaultAutoScroll = 1;
inline constexpr int64_t kDefaultTextSize = 14;
inline constexpr int64_t kMinTextSize = 6;
inline constexpr int64_t kDefaultUseLoopback = 0;
inline constexpr int64_t kDefaultNumDecoders = 1;
inline constexpr int64_t kMinNumDecoders = 1;
inline constexpr int64_t kMaxNumDecoders = 16;
inline const QColor kDefaultTextColor{0, 0, 0};
inline const QColor kDefaultBackgroundColor{255, 255, 255};
inline const QColor kDefaultSelectionColor{0, 0, 255};
inline const QColor kDefaultGraphColor{0, 0, 0};
inline const QColor kDefaultGraphBackgroundColor{255, 255, 255};
inline const QColor kDefaultHighlightColor{255, 0, 0};

struct ReadResult {
    bool fileFound = false;  // false: no file, every saved setting has its first-start value
    bool complete = false;   // every field came from the file
    // The file is there but could not be opened or read (a permission, a read error): it still
    // holds the user's settings, so it must be moved aside before anything is saved in its place.
    bool unreadable = false;
    QString error;  // why reading stopped early; empty when nothing went wrong
    // The file was read but does not hold a whole file's fields (a damaged length or count, or a
    // file cut short): what came before the fault is taken, the rest has its first-start value.
    // The file must also be kept before the quit saves over it.
    bool damaged = false;
};

// <user config folder>/VLX RIDOD Prefs
QString defaultPath();

// Gives every saved setting the value of a first start; members that are not saved are untouched.
void applyDefaults(AppSettings& settings);

// The whole file, little-endian.
QByteArray encode(const AppSettings& settings);

// Takes every value the bytes hold, gives the rest their first-start value, then applies the
// read corrections. What it builds is bounded by the bytes given and by kMaxListEntries.
ReadResult decode(const QByteArray& bytes, AppSettings& settings);

// A missing or unreadable file gives the first-start values; a short one keeps what it holds.
ReadResult read(const QString& path, AppSettings& settings);

// Replaces the file as a whole (the old one stays as it was if anything fails) and creates its
// folder when needed. Only a regular file is ever replaced: a symbolic link to one is kept and
// its target replaced; a folder, device, pipe or socket in the file's place, or a link to one,
// is left alone and the save fails. On failure returns false and, when error is given, says why.
bool write(const QString& path, const AppSettings& settings, QString* error = nullptr);

// Why a file is kept aside; the word goes into the kept file's name.
enum class AsideReason { Unreadable, Damaged };

// "<path> (unreadable 2026-12-12T18-05-00)" or "<path> (damaged 2026-12-12T18-05-00)": where a file
// that could not be read, or not read whole, is kept, named by the UTC time it was moved aside.
QString asideName(const QString& path, const QDateTime& when, AsideReason reason = AsideReason::Unreadable);

// Renames a file that could not be read whole to its aside name (with " 2", " 3"... added should
// that name be taken), so that saving cannot destroy it. Returns the new path; empty on failure,
// with the reason in error when given.
QString moveAside(const QString& path, const QDateTime& when, QString* error = nullptr,
                  AsideReason reason = AsideReason::Unreadable);

}  // namespace PreferencesFile

}  // namespace ridod
