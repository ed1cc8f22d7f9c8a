// The quit sequence's registry: steps run in their fixed order whoever registered them first,
// once, without the steps of windows that are gone, and a failing step stops none after it.
#include "core/QuitSequence.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ridod;

// Steps run in an order fixed by their QuitStep kind, not by when they were registered: here
// timers, decoder library, preferences, digest thread. Two steps of the same kind keep their
// registration order, so "prefs" runs before "prefs 2". A null owner leaves a step unconditional.
TEST(QuitSequence, StepsRunInTheirOrderOnceWhateverTheRegistrationOrder)
{
    QuitSequence sequence;
    std::vector<std::string> ran;
    sequence.Register(QuitStep::StopDigestThread, nullptr, [&] { ran.push_back("digest"); });
    sequence.Register(QuitStep::WritePreferences, nullptr, [&] { ran.push_back("prefs"); });
    sequence.Register(QuitStep::StopTimers, nullptr, [&] { ran.push_back("timers"); });
    sequence.Register(QuitStep::WritePreferences, nullptr, [&] { ran.push_back("prefs 2"); });
    sequence.Register(QuitStep::QuitDecoderLibrary, nullptr, [&] { ran.push_back("library"); });
    EXPECT_FALSE(sequence.hasStarted());
    EXPECT_TRUE(sequence.Run());
    EXPECT_TRUE(sequence.hasStarted());
    EXPECT_EQ(ran, (std::vector<std::string>{"timers", "library", "prefs", "prefs 2", "digest"}));
    // A second Run returns false and calls no step again, so the list stays at five entries.
    EXPECT_FALSE(sequence.Run());
    EXPECT_EQ(ran.size(), 5u);
}

TEST(QuitSequence, AStepOfADestroyedOwnerIsDroppedAndAFailureStopsNoLaterStep)
{
    QuitSequence sequence;
    std::vector<std::string> ran;
    auto window = std::make_unique<QObject>();
    QObject kept;
    // This step's owner is destroyed before Run, so the step must not run.
    sequence.Register(QuitStep::MainWindowShutDown, window.get(), [&] { ran.push_back("gone"); });
    sequence.Register(QuitStep::StopTimers, &kept, [&] { ran.push_back("timers"); });
    // The throwing step sits between timers and preferences; "prefs" still runs after it, and Run
    // lets no exception out, or the test would end here.
    sequence.Register(QuitStep::QuitDecoderLibrary, nullptr,
                      [] { throw std::runtime_error("library failed"); });
    sequence.Register(QuitStep::WritePreferences, nullptr, [&] { ran.push_back("prefs"); });
    // No unregister call is made: the sequence notices the owner's destruction by itself.
    window.reset();
    sequence.Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"timers", "prefs"}));
}
