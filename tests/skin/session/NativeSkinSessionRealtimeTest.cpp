/*
 * Takes two measurements around a mounted skin: how many listeners the parameters, the processor
 * and the state tree hold, and what a second thread allocates, frees or locks while it sets
 * parameter values. The listener lists are private JUCE members, so small tag types fetch pointers
 * to them, and a count before the mount is compared with one after it. Both tests mount the same
 * kind of rig under a watchdog, so a stuck load cannot hang the run.
 */
#include "skin/session/NativeSkinSessionRig.h"
#include "support/MessagePump.h"
#include "support/RealtimeGuard.h"
#include "support/ScopedShowingOverride.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <thread>

// Host automation runs no skin code: mounting a skin registers no listener with any parameter,
// the processor or the state tree, and values set from an audio thread allocate and lock nothing.
namespace tarvelo::skin::native
{
namespace
{
// Reads a private member through an explicit instantiation, which may name it.
template <typename Tag, typename Tag::Type member>
struct PrivateAccess
{
    // Access rules do not apply to the arguments of an explicit instantiation, so each one below
    // may name its private member. Instantiating also defines this friend, which
    // argument-dependent lookup finds through the tag.
    friend typename Tag::Type memberOf (Tag) { return member; }
};

struct ParameterListeners
{
    using Type = juce::Array<juce::AudioProcessorParameter::Listener*> juce::AudioProcessorParameter::*;
    friend Type memberOf (ParameterListeners);
};
template struct PrivateAccess<ParameterListeners, &juce::AudioProcessorParameter::listeners>;

struct ProcessorListeners
{
    using Type = juce::Array<juce::AudioProcessorListener*> juce::AudioProcessor::*;
    friend Type memberOf (ProcessorListeners);
};
template struct PrivateAccess<ProcessorListeners, &juce::AudioProcessor::listeners>;

struct TreeListeners
{
    using Type = juce::ListenerList<juce::ValueTree::Listener> juce::ValueTree::*;
    friend Type memberOf (TreeListeners);
};
template struct PrivateAccess<TreeListeners, &juce::ValueTree::listeners>;

struct ListenerCounts
{
    // Kept in getParameters() order, so a listener moved from one parameter to another makes the
    // counts unequal.
    std::vector<int> perParameter;
    int processor = 0;
    int tree = 0;

    bool operator== (const ListenerCounts& other) const
    {
        return perParameter == other.perParameter && processor == other.processor && tree == other.tree;
    }
};

ListenerCounts countListeners (state::test::ParameterTreeHost& host)
{
    ListenerCounts counts;
    for (auto* parameter : host.getParameters())
        counts.perParameter.push_back ((parameter->*memberOf (ParameterListeners {})).size());
    counts.processor = (host.*memberOf (ProcessorListeners {})).size();
    // A ValueTree keeps listeners per object, not per shared node, so this must read the host's
    // own state object and not a copy.
    counts.tree = (host.tree.state.*memberOf (TreeListeners {})).size();
    return counts;
}
} // namespace

TEST (NativeSkinSessionRealtime, MountingASkinAddsNoListenerToAnyParameterOrTheTree)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the skin load", 60'000);
    test::NativeSkinSessionRig rig;
    const auto before = countListeners (rig.tree);
    ASSERT_EQ (before.perParameter.size(), (std::size_t) state::kNumParameters);
    ASSERT_GE (before.perParameter.front(), 1); // the tree's own adapter: the count sees listeners
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    {
        const tarvelo::test::ScopedShowingOverride showing (true);
        // The predicate stays false, so the pump runs to its limit.
        tarvelo::test::pumpMessagesUntil ([] { return false; }, 120); // a few ticks of session and surface
    }
    EXPECT_TRUE (countListeners (rig.tree) == before);
}

TEST (NativeSkinSessionRealtime, HostAutomationWithASkinMountedAllocatesAndLocksNothing)
{
    if (! tarvelo::test::RealtimeGuard::isAvailable())
        GTEST_SKIP() << "the guard counts nothing in sanitizer builds";
    const tarvelo::test::ScopedWatchdog watchdog ("the skin load and the automation", 60'000);
    test::NativeSkinSessionRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    const auto& parameters = rig.tree.getParameters();

    tarvelo::test::RealtimeCounts counts;
    std::thread audio ([&] {
        // Built on the audio thread after it has started, so creating the thread is not counted.
        const tarvelo::test::RealtimeGuard guard;
        // The values go 0, 1, 0, 1, so a parameter is set to both ends of its range twice.
        for (int pass = 0; pass < 4; ++pass)
            for (auto* parameter : parameters)
                parameter->setValue (float (pass % 2));
        counts = guard.counts();
    });
    audio.join();
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.frees, 0u);
    EXPECT_EQ (counts.locks, 0u);
}
} // namespace tarvelo::skin::native
