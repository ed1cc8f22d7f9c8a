// The rows and title of the frequencies list: one row per frequency heard, with its message count
// and the statistics line of the decoder tuned to it, and a title with the packet totals of all
// decoders. Plain functions over copies of what the summaries and the decoder pages hold, so the
// rules are tested without a window; the frequencies window applies them at every rebuild.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace ridod {

struct FrequencyRow;

// A frequency in MHz as the list writes it ("131.550"; ".000" for 0).
inline constexpr QStringView kFrequencyCellPattern = u"###.000";

// What the list reads of one decoder page.
struct DecoderStatistics {
    QString frequencyField;     // the text of its frequency field, as typed
    bool inputNotUsed = false;  // its input pop-up reads "Not Used"
    QString statusLine;         // its packet statistics line, as shown on its page
    int64_t good = 0;
    int64_t bad = 0;
    bool fedFromRecording = false;  // a recorded file is being fed to it ("Decode Audio File...")
};

struct FrequencyListRow {
    int64_t frequencykHz = 0;  // the summaries' key
    QString frequency;         // the key in MHz, "###.000"
    int64_t count = 0;
    QString statistics;  // empty when no decoder in use is tuned to it
};

QString FrequencyCellText(int64_t frequencykHz);

// Whether a decoder's frequency field names the frequency filed under `frequencykHz`. The field is
// read as the message intake reads it when it files a message (MHz to whole kHz, rounded; an empty
// field is 0), so a decoder always matches the row its own messages went to.
bool FieldNamesFrequency(const QString& frequencyField, int64_t frequencykHz);

// Whether the decoder takes audio: its input is not "Not Used", or a recorded file is being fed
// to it (decoder 0 decodes a file whatever its input reads). Its counts say nothing of this: a
// decoder set to "Not Used" keeps the counts it had.
bool DecoderTakesAudio(const DecoderStatistics& decoder);

// One row per frequency heard, in the order given. A row takes the statistics line of the
// highest-numbered decoder in use whose field names its frequency; of a decoder on "Not Used" fed
// a recorded file only when no decoder in use names it.
QList<FrequencyListRow> BuildFrequencyRows(const QList<FrequencyRow>& heard,
                                           const QList<DecoderStatistics>& decoders);

// "N Frequencies -   Good: g   Bad: b   p%", the totals over every decoder whatever its input.
QString FrequenciesTitle(qsizetype rowCount, const QList<DecoderStatistics>& decoders);

}  // namespace ridod
