/*
 * Runs the program's shutdown actions exactly once, in QuitStep order, whichever caller asks
 * first. Register collects entries; Run copies them, stable-sorts the copy by step, skips entries
 * whose owner has been destroyed, and logs a step's std::exception to stderr without stopping the
 * later steps. RequestQuit is Run followed by leaving the Qt event loop.
 */
#include "core/QuitSequence.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace ridod {

namespace {
// What a step does, as an error message names it.
const char* stepDescription(QuitStep step)
{
    switch (step) {
    case QuitStep::StopTimers:
        return "stopping the timers";
    case QuitStep::MainWindowShutDown:
        return "closing the audio streams";
    case QuitStep::SettingsWindowStore:
        return "storing the settings window's values";
    case QuitStep::QuitDecoderLibrary:
        return "stopping the decoder library";
    case QuitStep::RecordOpenListWindows:
        return "recording the open list windows";
    case QuitStep::WritePreferences:
        return "writing the preferences";
    case QuitStep::CloseDecodeLog:
        return "closing the decode log";
    case QuitStep::StopDigestThread:
        return "stopping the digest thread";
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return "quitting";
}
}  // namespace

void QuitSequence::Register(QuitStep step, const QObject* owner, Action action)
{
    // The owned flag remembers that an owner was given, because the QPointer alone cannot tell a
    // null owner from one that has since been destroyed.
    entries_.push_back({step, owner != nullptr, owner, std::move(action)});
}

bool QuitSequence::Run()
{
    // A second call returns before running anything, so no action runs twice.
    if (started_)
        return false;
    started_ = true;
    // A stable sort keeps the registration order within a step.
    std::vector<Entry> ordered = entries_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Entry& a, const Entry& b) { return a.step < b.step; });
    for (const Entry& entry : ordered) {
        if (entry.owned && !entry.owner)
            continue;  // its window is gone
        try {
            entry.action();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ridod: %s: %s\n", stepDescription(entry.step), error.what());
        }
    }
    return true;
}

void QuitSequence::RequestQuit()
{
    // The event loop is left even when Run returns false because the sequence had already run.
    Run();
    QCoreApplication::quit();
}

}  // namespace ridod
