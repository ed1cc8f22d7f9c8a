// The highlight words as the highlighting window edits them: row i of its list is entry i of the
// word list, whatever the words hold (empty and repeated words included), within the limits of
// the preferences file that keeps them.
#pragma once

#include "core/PreferencesFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ridod::settings {

// The preferences file keeps this many words, each of this many UTF-8 bytes at most. A word past
// either is refused where it is typed or added: cut or dropped at the save it would be lost
// without a word.
inline constexpr qsizetype kMaxHighlightWords = PreferencesFile::kMaxListEntries;
inline constexpr qsizetype kMaxHighlightWordBytes = PreferencesFile::kMaxStringBytes;

// Entry `index` becomes `text`; a list too short for it is first grown with empty entries.
void SetWordAt(QStringList& words, qsizetype index, const QString& text);

// Removes entry `index` itself (not the first entry with the same text), so the rows below keep
// showing their own entries. False when there is no such entry.
bool RemoveWordAt(QStringList& words, qsizetype index);
// True when the file keeps the word whole: its UTF-8 form is kMaxHighlightWordBytes at most.
bool WordFits(QStringView word);
// True while the list has room for one more word.
bool RoomForAnotherWord(const QStringList& words);

// The messages that refuse a word too long for the file and a word past the list's end.
QString WordTooLongText();
QString TooManyWordsText();

}  // namespace ridod::settings
