// A queued message record in one line, for the tests of the summary store and the digest thread.
#pragma once

#include "core/LogClass.h"

using namespace ridod;

inline LogClass record(int64_t dt, const QString& plane, const QString& flight, const QString& msg,
                       int64_t kHz)
{
    LogClass r;
    r.dt = dt;
    r.plane = plane;
    r.flight = flight;
    r.msg = msg;
    r.frequencykHz = kHz;
    return r;
}
