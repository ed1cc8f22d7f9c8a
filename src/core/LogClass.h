// One decoded message waiting on the queue to be summarised: the message intake fills it on the main
// thread and appends it; the digest thread takes it off and folds it. Nothing changes it once queued.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace ridod {

struct LogClass {
    int64_t dt = 0;            // reception time as true UTC, whole seconds since 1970-01-01T00:00:00Z
    QString plane;             // registration: the first seven characters of the message
    QString msg;               // the text as shown and logged
    QString flight;            // empty when the message carries no flight identifier
    int64_t frequencykHz = 0;  // 0 when the decoder's frequency field is empty
};

// The reception time as stored in a record and in the summaries. An invalid time reads as 0, so no
// record ever carries an undefined value.
inline int64_t utcSecondsFromDateTime(const QDateTime& time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

// The stored seconds back as the same UTC wall-clock date and time, for display.
inline QDateTime utcDateTimeFromSeconds(int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

}  // namespace ridod
