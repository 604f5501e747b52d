/*
 * Checks when ModulationDisplayCache supplies a modulated value for display and when it declines.
 * Publisher plays the audio thread: its contents are edited first and reach the cache only after
 * publish. Most tests pass the time in milliseconds as a plain number, so refreshing and staleness
 * need no waiting. The last test goes through the processor, which has no such argument, and
 * therefore sleeps.
 */
#include "models/ModulationDisplayCache.h"

#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvelo::state
{
namespace
{
constexpr int kCutoffDestination = 0; // "filter.frequency"
constexpr int kPitchDestination = 3;  // "osc*.semitone", slots 3, 4, 5
constexpr int kMacro2 = 12;
constexpr int kLfo1 = 5;

struct Publisher
{
    dsp::ModulationSnapshot snapshot;
    dsp::ModulationSnapshot::Contents contents {};

    // Slot s holds the value s, so a returned number tells which slot was read.
    Publisher() { for (size_t s = 0; s < contents.values.slots.size(); ++s) contents.values[s] = float (s); }
    // Changes only the local contents; a reader sees the row after the next publish.
    void route (size_t row, int source, int destination) { contents.rows[row] = { source, destination, 50.0f, false }; }
    void publish() { snapshot.publish (contents); }
};

// Only the first LFO can be routed here; -1 stands for no destination.
ModulationDisplayCache::Inputs inputsOf (const Publisher& publisher, int lfoDestination = -1, float lfoDepth = 0.0f)
{
    return { publisher.snapshot, { lfoDestination, -1, -1 }, { lfoDepth, 0.0f, 0.0f } };
}

int parameter (const char* id)
{
    return parameterIndexOf (juce::String (id));
}
} // namespace

TEST (ModulationDisplayCache, ShowsOnlyDestinationsThatMacrosAloneMove)
{
    struct Case { const char* name; int otherSource; int lfoDestination; float lfoDepth; bool shown; };
    // Source 0 leaves the second row without effect even though it names the same destination. An
    // LFO route with a depth as small as 0.0005 counts as no modulation.
    const Case cases[] = {
        { "macro only", 0, -1, 0.0f, true },
        { "with an LFO row", kLfo1, -1, 0.0f, false },
        { "with an LFO route", 0, kCutoffDestination, 40.0f, false },
        { "LFO route without depth", 0, kCutoffDestination, 0.0005f, true },
    };
    for (const auto& c : cases)
    {
        Publisher publisher;
        publisher.route (0, kMacro2, kCutoffDestination);
        publisher.route (1, c.otherSource, kCutoffDestination);
        publisher.publish();
        // A fresh cache per case, since a result cached at time 1000 would otherwise answer for
        // the next case.
        ModulationDisplayCache cache;
        const auto value = cache.slotValue (inputsOf (publisher, c.lfoDestination, c.lfoDepth), kCutoffDestination,
                                            parameter ("filter.frequency"), 1000);
        EXPECT_EQ (value.has_value(), c.shown) << c.name;
    }
}

TEST (ModulationDisplayCache, PatternDestinationsTakeTheOscillatorsSlot)
{
    Publisher publisher;
    publisher.route (0, kMacro2, kPitchDestination);
    publisher.publish();
    ModulationDisplayCache cache;
    // The destination covers three oscillators from slot 3 on, so oscillator 3 reads slot 3 + 2 =
    // 5.
    EXPECT_EQ (cache.slotValue (inputsOf (publisher), kPitchDestination, parameter ("osc3.semitone"), 1000), 5.0f);
    EXPECT_EQ (cache.slotValue (inputsOf (publisher), kPitchDestination, parameter ("osc2.semitone"), 1000), 4.0f);
}

TEST (ModulationDisplayCache, NotLiveBeforeAPublicationOrWhenTheAudioThreadStops)
{
    Publisher publisher;
    publisher.route (0, kMacro2, kCutoffDestination);
    ModulationDisplayCache cache;
    const auto cutoff = parameter ("filter.frequency");
    // This lookup also caches the answer "not live", which is why the one at 1005 still fails
    // after the publication.
    EXPECT_FALSE (cache.slotValue (inputsOf (publisher), kCutoffDestination, cutoff, 1000));

    publisher.publish();
    EXPECT_FALSE (cache.slotValue (inputsOf (publisher), kCutoffDestination, cutoff, 1005)); // cached for 11 ms
    EXPECT_TRUE (cache.slotValue (inputsOf (publisher), kCutoffDestination, cutoff, 1020));
    // No publication has followed the one noticed at 1020. After 480 ms the value still counts as
    // live, after 580 ms it no longer does.
    EXPECT_TRUE (cache.slotValue (inputsOf (publisher), kCutoffDestination, cutoff, 1500));
    EXPECT_FALSE (cache.slotValue (inputsOf (publisher), kCutoffDestination, cutoff, 1600)); // stale counter
    publisher.publish();
    EXPECT_TRUE (cache.slotValue (inputsOf (publisher), kCutoffDestination, cutoff, 1700));
}

TEST (ModulationDisplayCache, ProcessorShowsMacroModulationInItsDisplayValue)
{
    TarveloAudioProcessor p;
    const auto glide = std::uint16_t (parameter ("voice.glide"));
    p.setRow (0, { kMacro2, 53, 100.0f, false }); // "GLIDE"
    // This call also fills the cache, so the test must wait before the publication can be noticed.
    EXPECT_FALSE (p.modulatedDisplayValue (glide, p.getValue (glide))); // nothing published yet

    dsp::ModulationSnapshot::Contents contents {};
    // The cache takes its rows from the publication, so the row set through the parameters is
    // repeated here.
    contents.rows[0] = { kMacro2, 53, 100.0f, false };
    // A curve position of 0.5 is shown as sqrt(0.5 / 2) = 0.5 of the range.
    contents.values[53] = 0.5f;
    p.modulationSnapshot.publish (contents);
    std::this_thread::sleep_for (std::chrono::milliseconds (20)); // past the cache's refresh time
    const auto shown = p.modulatedDisplayValue (glide, p.getValue (glide));
    ASSERT_TRUE (shown);
    EXPECT_NEAR (*shown, 0.5f, 1e-5f); // 50 of 0..100
    EXPECT_EQ (p.getDisplayValue (glide), *shown);
    // The second argument is the value to compare with; a difference of 0.00001 yields no separate
    // display value.
    EXPECT_FALSE (p.modulatedDisplayValue (glide, 0.50001f)); // no visible difference

    // Nothing new is published after this, so the LFO route must be picked up from the parameters.
    p.parameters.getParameter ("lfo1.dest")->setValueNotifyingHost (p.parameters.getParameter ("lfo1.dest")->convertTo0to1 (53.0f));
    p.parameters.getParameter ("lfo1.depth")->setValueNotifyingHost (0.5f);
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_FALSE (p.modulatedDisplayValue (glide, p.getValue (glide))); // an LFO also moves it
}
} // namespace tarvelo::state
