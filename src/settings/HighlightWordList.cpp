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

bool WordFits(QStringView word)
{
    // A UTF-16 unit takes one to three UTF-8 bytes, so only a word in between is encoded (a
    // pasted book is refused without a copy of it).
    if (word.size() * 3 <= kMaxHighlightWordBytes)
        return true;
    if (word.size() > kMaxHighlightWordBytes)
        return false;
    return word.toUtf8().size() <= kMaxHighlightWordBytes;
}

bool RoomForAnotherWord(const QStringList& words)
{
    return words.size() < kMaxHighlightWords;
}

QString WordTooLongText()
{
    return QStringLiteral("A highlight word can be at most %1 bytes long (a letter with an accent or a "
                          "symbol takes two or three), so the word was not changed.")
        .arg(kMaxHighlightWordBytes);
}

QString TooManyWordsText()
{
    return QStringLiteral("The list holds at most %1 highlight words, so no word was added. Delete a word "
                          "to make room for another.")
        .arg(kMaxHighlightWords);
}

}  // namespace ridod::settings
