/*
 * Looks for the user's highlight words in a message, ignoring case, then builds its styled run.
 * The run is bold in the highlight colour, or asks for a beep, only when a word matched and the
 * matching setting is on.
 */
#include "intake/Highlighting.h"

namespace ridod::intake {

bool ContainsHighlightWord(const QString& text, const QStringList& words)
{
    const QString upper = text.toUpper();
    for (const QString& word : words) {
        // Only the test for emptiness uses the trimmed word; the untrimmed word is searched, so
        // blanks around it must match too.
        if (QStringView(word).trimmed().isEmpty())
            continue;
        if (upper.contains(word.toUpper(), Qt::CaseSensitive))
            return true;
    }
    return false;
}

StyledRun HighlightDecodeText(const QString& text, const HighlightSettings& settings)
{
    const bool matches = ContainsHighlightWord(text, settings.words);
    StyledRun run;
    run.text = text;
    run.fontName = settings.fontName;
    run.size = static_cast<double>(settings.textSize);
    run.bold = matches && settings.highlightText;
    run.color = run.bold ? settings.highlightColor : settings.textColor;
    run.beep = matches && settings.alertText;
    return run;
}

}  // namespace ridod::intake
