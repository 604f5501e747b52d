/*
 * Plays one scenario at a time into two engines, a reference that reads its parameters every block
 * and one that skips unchanged ones, and compares output bits and published values after each
 * block. A scenario is a setup step run before prepare plus a step run before each block, both
 * given the rig they act on. Parameter writes go through the rig, which stores the value and
 * raises a counter that one of the skipping modes watches. A second test checks that the scenarios
 * make sound and differ from one another.
 */
#include "support/EngineInputs.h"

#include "engine/voice/WavetableBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An engine that reads its parameter records again only when a parameter changed renders the
// same bits, block for block, as one that reads them every block, whatever moves between blocks.
namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 128;
constexpr int kBlocks = 160;

// How an engine learns of parameter changes: it reads every block, compares the values, or
// reads the generation counter the rig raises after each of its parameter writes.
enum class Reading { everyBlock, comparingValues, byGeneration };

// Members are built in the order declared, so inputs and generation exist before the engine, whose
// constructor argument is made from them. Moving engine above them would hand it inputs not yet
// constructed.
struct Rig
{
    explicit Rig (Reading r) : engine (engineInputs (r))
    {
        engine.setSkipUnchangedParameters (r != Reading::everyBlock);
    }

    SoundEngineInputs engineInputs (Reading r)
    {
        auto result = inputs.inputs();
        // The other two readings leave this pointer as inputs() set it, so comparingValues gets no
        // word of the counter this rig raises.
        if (r == Reading::byGeneration)
            result.parameterGeneration = &generation;
        return result;
    }

    // The value is stored before the counter rises, so a reader that sees the new count finds the
    // new value too. The counter also rises when the value written equals the old one.
    void set (std::size_t index, float value)
    {
        inputs.values[index].store (value);
        generation.fetch_add (1);
    }
    void set (const char* id, float value) { set (static_cast<std::size_t> (ParameterReader::indexOf (id)), value); }

    testing::EngineInputs inputs;
    std::atomic<std::uint32_t> generation { 0 };
    SoundEngine engine;
};

// Before a block: the rig, the block index and the block's MIDI.
using Between = std::function<void (Rig&, int, juce::MidiBuffer&)>;

// Either step may be empty and is then skipped. The MIDI buffer handed to setUp is a dummy that no
// engine plays.
struct Case
{
    const char* name;
    Between setUp;   // before prepare, block -1
    Between between; // before every block
};

// Places each parameter at the same fraction of its own range: 0.3 in a range from -10 to 10 gives
// -4.
void setAll (Rig& r, float fraction)
{
    for (std::size_t i = 0; i < r.inputs.values.size(); ++i)
        r.set (i, state::kParameterMinima[i] + fraction * (state::kParameterMaxima[i] - state::kParameterMinima[i]));
}

// A state restore: every parameter back to its default except a few of the sound's.
void restoreState (Rig& r)
{
    for (std::size_t i = 0; i < r.inputs.values.size(); ++i)
        r.set (i, state::kParameterDefaults[i]);
    // These follow the loop because it would put them back to their defaults.
    r.set ("filter.frequency", 700.0f);
    r.set ("osc2.level", 0.8f);
    r.set ("reverb.active", 1.0f);
}

// The chord starts in block 0, one of its keys is released in block 70 and a new key is struck in
// block 90, so parameter moves meet held, released and fresh notes. The offsets 5, 9 and 40 lie
// inside the 128-sample block.
void strike (juce::MidiBuffer& midi, int block)
{
    if (block == 0)
        for (int note : { 48, 55, 60, 64 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 5);
    if (block == 70)
        midi.addEvent (juce::MidiMessage::noteOff (1, 55), 9);
    if (block == 90)
        midi.addEvent (juce::MidiMessage::noteOn (1, 67, 0.6f), 40);
}

// The list is built once, on the first call, so references into it stay valid for the whole run.
// The cases for light CPU mode, filter modes and the reset request write their inputs directly
// instead of through Rig::set, so the counter stands still while those change.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "nothing moves", {}, {} },
        { "cutoff automated every block", {}, [] (Rig& r, int b, juce::MidiBuffer&) { r.set ("filter.frequency", 400.0f + 20.0f * b); } },
        { "every seventh block, patch and effects",
          {},
          [] (Rig& r, int b, juce::MidiBuffer&)
          {
              // Acts in blocks 3, 10, 17 and so on, which leaves six unchanged blocks between
              // changes for the skipping engine to pass over.
              if (b % 7 != 3)
                  return;
              r.set ("amp.release", 0.1f + 0.01f * b);
              r.set ("delay.mix", static_cast<float> (b % 60));
              r.set ("master.output", 0.5f + 0.002f * b);
          } },
        { "matrix row and late parameters, one at a time",
          [] (Rig& r, int, juce::MidiBuffer&)
          {
              r.set ("matrix01.source", 3.0f);
              r.set ("matrix01.dest", 1.0f);
          },
          [] (Rig& r, int b, juce::MidiBuffer&)
          {
              // Depth stays within -40 to 39: block 74 gives 74 - 40 = 34, and block 83 wraps to 3
              // - 40 = -37. Blocks 33 and 77 are not among these, so each of the two late
              // parameters moves alone.
              if (b % 9 == 2)
                  r.set ("matrix01.depth", static_cast<float> (b % 80) - 40.0f);
              if (b == 33)
                  r.set ("filter.env.curve.release", 0.5f);
              if (b == 77)
                  r.set ("master.age", 60.0f);
          } },
        { "state restored mid-play", {}, [] (Rig& r, int b, juce::MidiBuffer&) { if (b == 50) restoreState (r); } },
        { "preset-like bulk changes",
          {},
          [] (Rig& r, int b, juce::MidiBuffer&)
          {
              if (b == 40 || b == 100)
                  setAll (r, b == 40 ? 0.3f : 0.6f);
              if (b == 120)
                  restoreState (r);
          } },
        { "macros and MIDI controllers moving",
          [] (Rig& r, int, juce::MidiBuffer&)
          {
              r.set ("macro1.midi.cc", 20.0f);
              r.set ("matrix01.source", 3.0f);
              r.set ("matrix01.dest", 1.0f);
              r.set ("matrix01.depth", 60.0f);
          },
          [] (Rig& r, int b, juce::MidiBuffer& midi)
          {
              // Controller 20 is the number set for macro1 above. These four messages move in
              // every block without a parameter write; macro2.value is written in one block of
              // eleven, so in the other ten the counter gives no sign that anything moved.
              midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, (b * 5) % 128), 11);
              midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, (b * 3) % 128), 30);
              midi.addEvent (juce::MidiMessage::channelPressureChange (1, (b * 7) % 128), 60);
              midi.addEvent (juce::MidiMessage::pitchWheel (1, 8192 + 40 * (b % 50)), 90);
              if (b % 11 == 0)
                  r.set ("macro2.value", static_cast<float> (b % 100));
          } },
        { "LFO routes on and off",
          [] (Rig& r, int, juce::MidiBuffer&) { r.set ("lfo1.dest", 1.0f); },
          [] (Rig& r, int b, juce::MidiBuffer&)
          {
              // Depth is 0 in blocks 0 to 19, 60 in blocks 20 to 39, and so on. It is written in
              // every block, so the counter rises even where the value stays.
              r.set ("lfo1.depth", (b / 20) % 2 == 1 ? 60.0f : 0.0f);
              if (b == 30)
                  r.set ("lfo2.depth", 40.0f);
          } },
        { "mono and poly switched", {}, [] (Rig& r, int b, juce::MidiBuffer&) { r.set ("voice.mode", (b / 25) % 2 == 1 ? 0.0f : 1.0f); } },
        { "light CPU mode switched", {}, [] (Rig& r, int b, juce::MidiBuffer&) { r.inputs.lightCpu.store ((b / 30) % 2 == 1); } },
        { "filter modes switched", {}, [] (Rig& r, int b, juce::MidiBuffer&) { r.inputs.filterModes.store (static_cast<std::uint32_t> ((b / 15) % 16)); } },
        { "reset requested", {}, [] (Rig& r, int b, juce::MidiBuffer&) { if (b == 60) r.inputs.resetRequest.store (64); } },
        { "changed before prepare", [] (Rig& r, int, juce::MidiBuffer&) { setAll (r, 0.45f); }, {} },
    };
    return all;
}

// True when both engines render the same bits in every block and publish the same sync results.
bool rendersAlike (const Case& c, Reading reading, std::string& where)
{
    Rig full (Reading::everyBlock), skipping (reading);
    juce::MidiBuffer none;
    for (auto* rig : { &full, &skipping })
    {
        if (c.setUp)
            c.setUp (*rig, -1, none);
        // Setup runs first, so prepare meets the changed parameters.
        rig->engine.prepare (kRate, kBlock, builtInWavetableBank());
    }
    juce::AudioBuffer<float> outFull (2, kBlock), outSkipping (2, kBlock);
    for (int block = 0; block < kBlocks; ++block)
    {
        // Each engine needs its own buffer, since process empties the one it is given. The between
        // step runs once per rig and must depend on its arguments alone, or the two rigs would
        // drift apart.
        juce::MidiBuffer midiFull, midiSkipping;
        for (auto [rig, midi] : { std::pair { &full, &midiFull }, std::pair { &skipping, &midiSkipping } })
        {
            strike (*midi, block);
            if (c.between)
                c.between (*rig, block, *midi);
        }
        full.engine.process (outFull.getArrayOfWritePointers(), 2, kBlock, midiFull, {});
        skipping.engine.process (outSkipping.getArrayOfWritePointers(), 2, kBlock, midiSkipping, {});
        where = "block " + std::to_string (block);
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different. On a
        // mismatch, where already names this block.
        for (int ch = 0; ch < 2; ++ch)
            if (std::memcmp (outFull.getReadPointer (ch), outSkipping.getReadPointer (ch), sizeof (float) * kBlock) != 0)
                return false;
        // These values can differ while the audio still matches, so they are compared on their
        // own.
        const auto& a = full.engine;
        const auto& b = skipping.engine;
        if (a.outputGainTarget() != b.outputGainTarget() || a.releaseLength (1) != b.releaseLength (1)
            || a.currentPatch().filter1Cutoff != b.currentPatch().filter1Cutoff
            || a.blockFxSettings().delay.mix != b.blockFxSettings().delay.mix)
            return false;
        for (int k = 0; k < 3; ++k)
            if (a.lfoRateHz (k) != b.lfoRateHz (k))
                return false;
    }
    return true;
}
} // namespace

TEST (SoundEngineParameterSkip, ReadingOnlyChangedParametersRendersTheBitsOfReadingThemAll)
{
    for (const auto& c : cases())
    {
        std::string where;
        for (const auto reading : { Reading::comparingValues, Reading::byGeneration })
            EXPECT_TRUE (rendersAlike (c, reading, where))
                << c.name << (reading == Reading::byGeneration ? ", by generation: " : ", comparing values: ") << where;
    }
}

// The cases are not all silent or all alike: the comparison above has something to catch.
TEST (SoundEngineParameterSkip, TheCasesSoundAndDiffer)
{
    // Returns the peak of lastBlock alone, because each block overwrites the buffer.
    const auto peakAt = [] (const Case& c, int lastBlock)
    {
        Rig rig (Reading::byGeneration);
        juce::MidiBuffer none;
        if (c.setUp)
            c.setUp (rig, -1, none);
        rig.engine.prepare (kRate, kBlock, builtInWavetableBank());
        juce::AudioBuffer<float> out (2, kBlock);
        for (int block = 0; block <= lastBlock; ++block)
        {
            juce::MidiBuffer midi;
            strike (midi, block);
            if (c.between)
                c.between (rig, block, midi);
            rig.engine.process (out.getArrayOfWritePointers(), 2, kBlock, midi, {});
        }
        return out.getMagnitude (0, kBlock);
    };
    // The result of find_if is dereferenced unchecked, so the name must match a case exactly.
    const auto named = [] (std::string_view name) -> const Case&
    { return *std::find_if (cases().begin(), cases().end(), [name] (const Case& c) { return c.name == name; }); };
    // By block 45 the chord is sounding with all four keys held, the bulk change of block 40 has
    // happened, and the cutoff case has reached 400 + 20 * 45 = 1300.
    const float still = peakAt (named ("nothing moves"), 45);
    EXPECT_GT (still, 0.0f);
    EXPECT_NE (peakAt (named ("cutoff automated every block"), 45), still);
    EXPECT_NE (peakAt (named ("preset-like bulk changes"), 45), still);
}
} // namespace tarvelo::dsp
