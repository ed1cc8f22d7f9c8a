/*
 * Cuts one decoded message into its fixed-position fields (registration, label and flight) and
 * looks up the registration in the aircraft table. When the formatted frequency is long enough,
 * the aircraft details and the frequency are inserted at the end of the message's first line.
 * CompleteDecodedMessage runs these steps and builds the text, the log line and the display text.
 * The display-line-end helpers turn each CR, LF or CR LF into one chosen break character.
 */
#include "intake/MessageCutting.h"

#include "common/LeadingNumber.h"
#include "common/NumberFormat.h"
#include "intake/AircraftDatabase.h"

namespace ridod::intake {
namespace {

constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
constexpr QChar kBlank = u' ';

QString DetailsText(const QString& manufacturer, const QString& model, const QString& subModel,
                    const QString& operatorName, const QString& engines)
{
    // Fields are joined by single blanks inside brackets; an empty field still leaves its blanks,
    // so a missing sub-model shows as two blanks in a row.
    return u'[' + manufacturer + kBlank + model + kBlank + subModel + kBlank + operatorName + kBlank +
           engines + u']';
}

}  // namespace

QString RegistrationOf(QStringView message)
{
    return message.left(kRegistrationChars).toString();
}

QString LabelOf(QStringView message)
{
    // A message no longer than the label's first position has no label at all.
    if (message.size() <= kLabelFirstChar)
        return {};
    return message.mid(kLabelFirstChar, kLabelChars).toString();
}

QString FlightOf(QStringView message)
{
    // The first CR is used, and the first LF only when there is no CR anywhere, so in CR LF text
    // the offset counts from the CR.
    qsizetype lineBreak = message.indexOf(kCR);
    if (lineBreak < 0)
        lineBreak = message.indexOf(kLF);
    if (lineBreak < 0)
        return {};
    const qsizetype start = lineBreak + kFlightOffsetFromBreak;
    if (start >= message.size())
        return {};
    // The flight runs up to the next blank; with no blank after it, a fixed number of characters
    // is taken, fewer if the message ends first.
    const qsizetype blank = message.indexOf(kBlank, start);
    if (blank >= 0)
        return message.mid(start, blank - start).toString();
    return message.mid(start, kFlightDefaultChars).toString();
}

QString FrequencyText(const QString& frequencyField)
{
    return FormatNumber(LeadingNumber(frequencyField), kFrequencyPattern);
}

QString AircraftDetails(const AircraftClass* a)
{
    // With no aircraft there are no details, so AppendFrequency then inserts only the frequency.
    if (a == nullptr)
        return {};
    return DetailsText(a->manufacturer, a->model, a->subModel, a->operator_, a->engines);
}

QString AircraftDetails(const AircraftTable& aircraft, QStringView registration)
{
    // An unknown registration likewise gives empty details rather than no result.
    const std::optional<int64_t> row = aircraft.FindRow(registration);
    if (!row)
        return {};
    const auto field = [&](AircraftField f) { return aircraft.Field(*row, f); };
    return DetailsText(field(AircraftField::manufacturer), field(AircraftField::model),
                       field(AircraftField::subModel), field(AircraftField::operator_),
                       field(AircraftField::engines));
}

QString AppendFrequency(const QString& text, const QString& frequency, const QString& details)
{
    QChar separator;
    // CR wins over LF when the text has both; a text with no line break is returned unchanged,
    // without the frequency.
    if (text.contains(kCR))
        separator = kCR;
    else if (text.contains(kLF))
        separator = kLF;
    else
        return text;
    const qsizetype firstBreak = text.indexOf(separator);
    QString result;
    result.reserve(text.size() + details.size() + frequency.size() + 4);
    result += QStringView(text).left(firstBreak);
    result += details;
    result += u" (";
    result += frequency;
    result += u')';
    // Everything from the first break on is kept, and one more separator is added at the end:
    // "A\rB" with details "[x]" and frequency "1.0" gives "A[x] (1.0)\rB\r".
    result += QStringView(text).mid(firstBreak);
    result += separator;
    return result;
}

std::optional<CompletedMessage> CompleteDecodedMessage(const QString& raw, const QString& frequencyField,
                                                       const AircraftTable& aircraft)
{
    // A message of this length or shorter is dropped whole, with no result.
    if (raw.size() <= kMaxDroppedMessageChars)
        return std::nullopt;
    CompletedMessage m;
    m.registration = RegistrationOf(raw);
    m.label = LabelOf(raw);
    m.flight = FlightOf(raw);

    const QString details = AircraftDetails(aircraft, m.registration);
    const QString frequency = FrequencyText(frequencyField);
    m.text = frequency.size() > kMaxSkippedFrequencyChars ? AppendFrequency(raw, frequency, details) : raw;
    // The log gets one line end, while the text areas get two, which leaves a blank line between
    // shown messages.
    m.logLine = m.text + kLineEnd;
    m.displayText = m.text + kLineEnd + kLineEnd;
    return m;
}

void AppendWithDisplayLineEnds(QString& out, QStringView text, QChar lineBreak)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out.append(text.mid(runStart, i - runStart));
        out.append(lineBreak);
        // CR LF is skipped as one pair, so it becomes a single break rather than two; a lone CR or
        // LF also becomes one break.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        runStart = i + 1;
    }
    // The text after the last break, or the whole text when it has none, is copied as it is.
    out.append(text.mid(runStart));
}

QString WithDisplayLineEnds(QStringView text)
{
    QString shown;
    // One break replaces each CR, LF or CR LF, so the result is never longer than the input.
    shown.reserve(text.size());
    AppendWithDisplayLineEnds(shown, text);
    return shown;
}

}  // namespace ridod::intake
