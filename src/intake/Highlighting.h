// Decides how one decoded message is shown: plain, or whole in bold in the highlight colour when
// it holds one of the user's words, and whether it beeps. Used by the main window before it
// appends a message to the decoder's and the "Combined" text areas.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace ridod::intake {

struct HighlightSettings {
    QStringList words;           // prefsHighlightWords
    bool highlightText = false;  // prefsHighlightText
    bool alertText = false;      // prefsAlertText
    QColor highlightColor;       // prefsHighlightColor
    QColor textColor;            // prefsTextColor
    QString fontName;            // prefsTextFont; empty keeps the area's own font
    int64_t textSize = 0;        // prefsTextSize
};

// One run of styled text, ready for the text areas; `beep` asks the caller for one system beep.
struct StyledRun {
    QString text;
    QString fontName;
    double size = 0.0;
    bool bold = false;
    QColor color;
    bool beep = false;
};

// True when any non-empty word occurs in the text, ignoring letter case, as a plain substring
// (blanks included: "ba 1" is found in "XBA 123"). An empty word, and a word of blanks only,
// matches nothing: every message holds blanks and line ends.
bool ContainsHighlightWord(const QString& text, const QStringList& words);

StyledRun HighlightDecodeText(const QString& text, const HighlightSettings& settings);

}  // namespace ridod::intake
