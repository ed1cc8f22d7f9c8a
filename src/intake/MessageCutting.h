// Turns one decoded message into what the rest of the program needs: registration, label,
// flight, and the text with the aircraft's details and the decoder's frequency added to its
// first line. Called by the main window for every message the tick cuts out of the buffer.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace ridod::intake {

class AircraftTable;
struct AircraftClass;

// Messages of this many characters or fewer carry nothing and are dropped.
inline constexpr qsizetype kMaxDroppedMessageChars = 2;
inline constexpr qsizetype kRegistrationChars = 7;
inline constexpr qsizetype kLabelFirstChar = 9;  // characters 10 and 11, counted from 1
inline constexpr qsizetype kLabelChars = 2;
// The flight starts this many characters after the first line break ...
inline constexpr qsizetype kFlightOffsetFromBreak = 6;
// ... and runs to the next blank, or this many characters when none follows.
inline constexpr qsizetype kFlightDefaultChars = 6;
inline constexpr QStringView kFrequencyPattern = u"###.000";
// A frequency text this short or shorter is not appended.
inline constexpr qsizetype kMaxSkippedFrequencyChars = 2;
inline constexpr QLatin1StringView kLineEnd{"\n"};

QString RegistrationOf(QStringView message);
QString LabelOf(QStringView message);

// The flight: from six characters after the first CR (or, when there is none, the first LF)
// up to the next blank, or six characters when no blank follows; empty when the message has
// no line break. Positions count characters, so a character above 127 on the first line
// moves nothing.
QString FlightOf(QStringView message);

// The decoder's frequency field read as its leading number, written "###.000" (131.55 gives
// "131.550"; an empty field gives ".000").
QString FrequencyText(const QString& frequencyField);

// "[manufacturer model subModel operator engines]" for a known aircraft, else "".
QString AircraftDetails(const AircraftClass* aircraft);
// The same for the aircraft table's entry of a registration, reading only those five fields.
QString AircraftDetails(const AircraftTable& aircraft, QStringView registration);

// Inserts `details` + " (" + frequency + ")" before the first line break of `text` and adds
// one line break at its very end. The line break is CR when the text holds one, else LF; a
// text of one line comes back unchanged.
QString AppendFrequency(const QString& text, const QString& frequency, const QString& details);

// A message as a text area shows it: messages keep their own CR LF line ends, and a text area shows
// each CR LF, lone CR or LF as one line break. Used by the main window's decode areas and the
// messages windows alike.
QString WithDisplayLineEnds(QStringView text);
// The same, appended to `out`, with `lineBreak` for each line end (a messages window keeps each
// message in one paragraph by breaking its lines with QChar::LineSeparator).
void AppendWithDisplayLineEnds(QString& out, QStringView text, QChar lineBreak = kLineEnd.front());

// Everything ProcessDecodeText needs of one message before it queues, logs and shows it.
struct CompletedMessage {
    QString registration;
    QString label;
    QString flight;
    QString text;         // the message with details and frequency added
    QString logLine;      // text + one line end
    QString displayText;  // text + two line ends
};

// Nothing for a message of two characters or fewer; otherwise the cut and completed message.
std::optional<CompletedMessage> CompleteDecodedMessage(const QString& raw, const QString& frequencyField,
                                                       const AircraftTable& aircraft);

}  // namespace ridod::intake
