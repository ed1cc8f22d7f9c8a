// The highlight words as the highlighting window edits them: row i of its list is entry i of the
// word list, whatever the words hold (empty and repeated words included).
#pragma once

#include <QString>
#include <QStringList>

namespace ridod::settings {

// Entry `index` becomes `text`; a list too short for it is first grown with empty entries.
void SetWordAt(QStringList& words, qsizetype index, const QString& text);

// Removes entry `index` itself (not the first entry with the same text), so the rows below keep
// showing their own entries. False when there is no such entry.
bool RemoveWordAt(QStringList& words, qsizetype index);

}  // namespace ridod::settings
