/*
 * Builds the frequencies list's rows and title from copies of the summaries' frequency rows and
 * the decoders' page statistics. BuildFrequencyRows keeps the heard rows' order. For each
 * frequency it picks one decoder by field match, preferring a decoder in use over one fed only a
 * recording. FrequenciesTitle adds up every decoder's good and bad counts with saturation.
 */
#include "ratewindows/FrequencyRows.h"

#include "common/NumberFormat.h"
#include "core/SummaryStore.h"
#include "intake/MessageRate.h"
#include "intake/TickStatus.h"

#include <limits>

namespace ridod {

namespace {
constexpr double kKHzPerMHz = 1000.0;

// Packet totals stop at the largest count rather than wrap.
int64_t SaturatingSum(int64_t a, int64_t b)
{
    int64_t sum = 0;
    // The compiler builtin reports overflow without wrapping. Overflow only happens when both
    // values share a sign, so b's sign tells which limit to return: the maximum plus 1 stays at
    // the maximum.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}
}  // namespace

QString FrequencyCellText(int64_t frequencykHz)
{
    // 131550 kHz becomes 131.55 MHz, which the pattern writes as "131.550".
    return FormatNumber(static_cast<double>(frequencykHz) / kKHzPerMHz, kFrequencyCellPattern);
}

bool FieldNamesFrequency(const QString& frequencyField, int64_t frequencykHz)
{
    // The field goes to MHz and back to whole kHz through the same intake functions, so "131.55"
    // matches the row keyed 131550.
    return intake::FrequencyKHz(intake::FrequencyMHz(frequencyField)) == frequencykHz;
}

bool DecoderTakesAudio(const DecoderStatistics& decoder)
{
    return !decoder.inputNotUsed || decoder.fedFromRecording;
}

QList<FrequencyListRow> BuildFrequencyRows(const QList<FrequencyRow>& heard,
                                           const QList<DecoderStatistics>& decoders)
{
    QList<FrequencyListRow> rows;
    rows.reserve(heard.size());
    for (const FrequencyRow& frequency : heard) {
        FrequencyListRow row{frequency.frequencykHz,
                             FrequencyCellText(frequency.frequencykHz),
                             static_cast<int64_t>(frequency.count),
                             {}};
        // The last match wins, but a decoder in use is never replaced by one fed a recording.
        const DecoderStatistics* supplier = nullptr;
        for (const DecoderStatistics& decoder : decoders) {
            if (!DecoderTakesAudio(decoder) ||
                !FieldNamesFrequency(decoder.frequencyField, frequency.frequencykHz))
                continue;
            // An earlier decoder in use blocks a later one on "Not Used" fed a recording.
            // Otherwise each later match takes over: decoders 0 and 2 both in use on one frequency
            // leave decoder 2 as supplier.
            if (supplier && !supplier->inputNotUsed && decoder.inputNotUsed)
                continue;
            supplier = &decoder;
        }
        // With no matching decoder taking audio, the statistics stay empty.
        if (supplier)
            row.statistics = supplier->statusLine;
        rows.append(row);
    }
    return rows;
}

QString FrequenciesTitle(qsizetype rowCount, const QList<DecoderStatistics>& decoders)
{
    int64_t good = 0;
    int64_t bad = 0;
    for (const DecoderStatistics& decoder : decoders) {
        // Every decoder counts here, including those on "Not Used" whose old counts remain.
        good = SaturatingSum(good, decoder.good);
        bad = SaturatingSum(bad, decoder.bad);
    }
    // The percentage comes from the intake's rate helper over the same saturated totals.
    return QString::number(rowCount) + QStringLiteral(" Frequencies -   Good: ") + QString::number(good) +
           QStringLiteral("   Bad: ") + QString::number(bad) + QStringLiteral("   ") +
           QString::number(intake::GoodPacketPercentage(good, bad)) + u'%';
}

}  // namespace ridod
