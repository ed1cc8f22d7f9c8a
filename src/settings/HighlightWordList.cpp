#include "settings/HighlightWordList.h"

namespace ridod::settings {

void SetWordAt(QStringList& words, qsizetype index, const QString& text)
{
    if (index < 0)
        return;
    while (words.size() <= index)
        words.append(QString());
    words[index] = text;
}

bool RemoveWordAt(QStringList& words, qsizetype index)
{
    if (index < 0 || index >= words.size())
        return false;
    words.removeAt(index);
    return true;
}

}  // namespace ridod::settings
