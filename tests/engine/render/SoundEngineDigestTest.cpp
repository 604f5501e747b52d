#include "platform/SystemSha256.h"
#include "support/PlayingEngineRig.h"
#include "support/WidestLanes.h"

#include "engine/MathConstants.h"
#include "engine/voice/oneshot/Sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Renders of the whole engine, each pinned by the SHA-256 of its float samples as recorded in
// fixtures/engine/render-digests.txt: any change to a bit of the sound, in a kernel, a smoother
// or what feeds them, fails the case it touches. The lane kernels compute the same bits at every
// vector width, so the digests are of the exact samples, not rounded ones; they hold for the
// variants of the C library's exp, log, pow and tanh that an x86-64 with FMA and AVX2 gets from
// Debian 12, and the test skips elsewhere. A change meant to alter the sound records them again:
// QUORVANE_RECORD_DIGESTS=1 build/release/tests/quorvane_tests --gtest_filter='*SoundEngineDigest.*'
namespace tarvelo::dsp
{
namespace
{
constexpr double kSeconds = 3.0;
constexpr std::array<int, 4> kBlockLengths { 256, 128, 512, 61 };
constexpr int kMaxBlock = 512;
constexpr double kBpm = 120.0;
constexpr std::uint64_t kOneNoteSeed = 7;
constexpr const char* kRecordVariable = "QUORVANE_RECORD_DIGESTS";
constexpr const char* kRewriteHint = "if the sound was meant to change, record the digests again: QUORVANE_RECORD_DIGESTS=1 "
                                     "build/release/tests/quorvane_tests --gtest_filter='*SoundEngineDigest.*'";

// A parameter moved once per block over the render: x runs 0..1 over it.
struct Automation
{
    enum class Shape
    {
        exponentialTriangle, // low to high and back, evenly in pitch
        linearTriangle,
        stairs // low, low + 1, .. high in equal steps
    };
    const char* id;
    float low, high;
    Shape shape;

    [[nodiscard]] float at (double x) const
    {
        const double up = 1.0 - std::fabs (2.0 * x - 1.0);
        switch (shape)
        {
            case Shape::exponentialTriangle: return static_cast<float> (low * std::pow (high / low, up));
            case Shape::linearTriangle: return static_cast<float> (low + (high - low) * up);
            case Shape::stairs: return std::min (high, static_cast<float> (std::floor (low + (high - low + 1.0) * x)));
        }
        return low;
    }
};

struct DigestCase
{
    const char* name;
    std::vector<std::pair<const char*, float>> values;
    std::vector<Automation> automation;
    std::uint32_t filterModes = 0; // the filter-mode pair word
    ArpSettings arpeggiator {};
    bool lightCpu = false;
    bool heavy = false;
    bool oneShot = false; // a sample set on oscillator 1
    bool oneNote = false; // One Note on, one key held throughout instead of the phrase
};

using Shape = Automation::Shape;
const Automation kCutoffSweep { "filter.frequency", 150.0f, 9000.0f, Shape::exponentialTriangle };

const std::vector<DigestCase>& cases()
{
    static const std::vector<DigestCase> table {
        { "Default", {}, {} },
        { "Heavy", {}, {}, 0, {}, false, true },
        { "Ladder", { { "filter.resonance", 0.85f }, { "filter.drive", 6.0f } }, { kCutoffSweep } },
        { "VintageLadder", { { "filter.vintage", 1.0f }, { "filter.resonance", 0.85f } }, { kCutoffSweep } },
        { "SovietLowPass", { { "filter.resonance", 0.9f }, { "filter.drive", 6.0f } }, { kCutoffSweep }, 1 },
        { "SovietBandPass", { { "filter.resonance", 0.9f } }, { kCutoffSweep }, 2 },
        { "MultiMode",
          { { "osc1.filterC", 1.0f }, { "filter3.resonance", 80.0f }, { "filter3.drive", 4.0f } },
          { { "filter3.frequency", 150.0f, 9000.0f, Shape::exponentialTriangle }, { "filter3.mode", 0.0f, 9.0f, Shape::stairs } } },
        { "LightCpu",
          { { "osc1.voices", 3.0f }, { "osc1.unison", 40.0f }, { "filter.resonance", 0.7f } },
          { kCutoffSweep },
          0,
          {},
          true },
        { "MonoGlide", { { "voice.mode", 0.0f }, { "voice.glide", 40.0f } }, {} },
        { "LatchedArpeggio", {}, {}, 0, { true, true, 2, 3, 2 } },
        { "Wavetable",
          { { "osc1.mode", 1.0f }, { "osc1.wavetable.table", 3.0f }, { "osc1.voices", 3.0f }, { "osc1.unison", 30.0f } },
          { { "osc1.wavetable.position", 0.0f, 100.0f, Shape::linearTriangle } } },
        { "OneShot", { { "osc1.oneshot.enabled", 1.0f } }, {}, 0, {}, false, false, true },
        { "OneNote", {}, {}, 0, {}, false, false, false, true },
    };
    return table;
}

struct TimedMessage
{
    double seconds;
    juce::MidiMessage message;
};

// Chords, overlapping notes (legato in mono), a bend, the mod wheel and a release tail.
std::vector<TimedMessage> phrase()
{
    using M = juce::MidiMessage;
    return { { 0.00, M::noteOn (1, 48, 0.8f) },         { 0.05, M::noteOn (1, 55, 0.7f) },
             { 0.10, M::noteOn (1, 60, 0.6f) },         { 0.60, M::noteOff (1, 55) },
             { 0.65, M::noteOn (1, 67, 0.9f) },         { 0.90, M::pitchWheel (1, 12288) },
             { 1.10, M::pitchWheel (1, 8192) },         { 1.20, M::controllerEvent (1, 1, 64) },
             { 1.40, M::noteOff (1, 48) },              { 1.40, M::noteOff (1, 60) },
             { 1.40, M::noteOn (1, 63, 0.55f) },        { 1.45, M::noteOff (1, 67) },
             { 1.80, M::noteOn (1, 70, 1.0f) },         { 1.85, M::noteOn (1, 58, 0.3f) },
             { 2.20, M::noteOff (1, 63) },              { 2.20, M::noteOff (1, 70) },
             { 2.20, M::noteOff (1, 58) } };
}

std::vector<TimedMessage> heldKey()
{
    return { { 0.0, juce::MidiMessage::noteOn (1, 60, 0.8f) } };
}

// A second of a decaying two-tone chirp at 44.1 kHz, so the player resamples.
std::shared_ptr<oneshot::Sample> chirpSample()
{
    constexpr int kLength = 44100;
    auto audio = std::make_shared<oneshot::AudioData>();
    for (int n = 0; n < kLength; ++n)
    {
        const double t = n / 44100.0, decay = std::exp (-3.0 * t);
        audio->left.push_back (static_cast<float> (0.6 * decay * std::sin (kTwoPi * (220.0 + 200.0 * t) * t)));
        audio->right.push_back (static_cast<float> (0.5 * decay * std::sin (kTwoPi * 331.0 * t)));
    }
    auto sample = std::make_shared<oneshot::Sample>();
    sample->audio = audio;
    sample->rate = 44100.0;
    return sample;
}

struct Rendered
{
    std::string digest;
    float peak = 0.0f;
    bool finite = true;
};

std::string hex (const platform::SystemSha256::Digest& digest)
{
    std::string text;
    char pair[3];
    for (const auto byte : digest)
    {
        std::snprintf (pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

void setUp (testing::PlayingEngineRig& rig, const DigestCase& c)
{
    rig.inputs.filterModes.store (c.filterModes);
    rig.inputs.arpeggiatorWord.store (c.arpeggiator.encode());
    rig.inputs.lightCpu.store (c.lightCpu);
    if (c.heavy)
        rig.inputs.setHeavyPatch(); // with its own filter modes
    for (const auto& [id, value] : c.values)
        rig.inputs.set (id, value);
    rig.oneNote.setEnabled (c.oneNote);
}

// The case through the engine's process in blocks of varying length, with the host playing at
// 120 BPM; the digest is over each block's left then right samples.
Rendered render (const DigestCase& c, double rate)
{
    testing::PlayingEngineRig rig (kOneNoteSeed);
    setUp (rig, c);
    const auto sample = c.oneShot ? chirpSample() : nullptr;
    if (sample)
    {
        BundleLanes lanes;
        lanes.lanes[0].head = sample.get();
        rig.oneShots.published = lanes;
    }
    rig.prepare (rate, kMaxBlock);

    Rendered result;
    platform::SystemSha256 sha;
    const auto messages = c.oneNote ? heldKey() : phrase();
    const auto total = static_cast<int> (rate * kSeconds);
    juce::AudioBuffer<float> out (2, kMaxBlock);
    for (int start = 0, block = 0; start < total; start += kBlockLengths[static_cast<std::size_t> (block++) % kBlockLengths.size()])
    {
        const int n = std::min (kBlockLengths[static_cast<std::size_t> (block) % kBlockLengths.size()], total - start);
        for (const auto& a : c.automation)
            rig.inputs.set (a.id, a.at (static_cast<double> (start) / total));
        juce::MidiBuffer midi;
        for (const auto& m : messages)
            if (const auto at = static_cast<int> (m.seconds * rate); at >= start && at < start + n)
                midi.addEvent (m.message, at - start);
        const Transport transport { true, kBpm, true, start / rate * kBpm / 60.0, true };
        rig.engine->process (out.getArrayOfWritePointers(), 2, n, midi, transport);
        for (int ch = 0; ch < 2; ++ch)
        {
            const float* samples = out.getReadPointer (ch);
            EXPECT_TRUE (sha.feed (samples, sizeof (float) * static_cast<std::size_t> (n)));
            for (int i = 0; i < n; ++i)
            {
                result.finite = result.finite && std::isfinite (samples[i]);
                result.peak = std::max (result.peak, std::fabs (samples[i]));
            }
        }
    }
    platform::SystemSha256::Digest digest {};
    EXPECT_TRUE (sha.finish (digest));
    result.digest = hex (digest);
    return result;
}

std::string digestFile()
{
    return std::string (QUORVANE_TEST_FIXTURES) + "/engine/render-digests.txt";
}

// "<case>_<rate> <digest>" per line; lines starting with # are comments.
std::map<std::string, std::string> readDigests()
{
    std::map<std::string, std::string> digests;
    std::ifstream in (digestFile());
    std::string line;
    while (std::getline (in, line))
    {
        std::istringstream fields (line);
        std::string key, digest;
        if (line.empty() || line[0] == '#' || ! (fields >> key >> digest))
            continue;
        digests[key] = digest;
    }
    return digests;
}

// Rewrites the file with this case's digest in place of its old one (a new case at the end); run
// in one process only.
void recordDigest (const std::string& key, const std::string& digest)
{
    std::vector<std::string> lines;
    bool replaced = false;
    {
        std::ifstream in (digestFile());
        for (std::string line; std::getline (in, line);)
        {
            const bool ours = line.rfind (key + " ", 0) == 0;
            lines.push_back (ours ? key + " " + digest : line);
            replaced = replaced || ours;
        }
    }
    if (! replaced)
        lines.push_back (key + " " + digest);
    std::ofstream out (digestFile(), std::ios::trunc);
    for (const auto& line : lines)
        out << line << '\n';
    ASSERT_TRUE (out.good()) << "could not write " << digestFile();
}

struct DigestRun
{
    const DigestCase* c;
    double rate;
};

std::string keyOf (const DigestRun& run)
{
    return std::string (run.c->name) + "_" + std::to_string (static_cast<int> (run.rate));
}

void PrintTo (const DigestRun& run, std::ostream* os)
{
    *os << keyOf (run);
}

std::vector<DigestRun> runs()
{
    std::vector<DigestRun> all;
    for (const auto& c : cases())
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
            all.push_back ({ &c, rate });
    return all;
}

class SoundEngineDigest : public ::testing::TestWithParam<DigestRun>
{
};

TEST_P (SoundEngineDigest, RendersTheRecordedSamples)
{
    if (! __builtin_cpu_supports ("fma") || ! __builtin_cpu_supports ("avx2"))
        GTEST_SKIP() << "digests recorded with the C library's FMA and AVX2 variants";
    const auto& run = GetParam();
    const auto key = keyOf (run);
    const auto rendered = render (*run.c, run.rate);
    EXPECT_TRUE (rendered.finite) << key;
    EXPECT_GT (rendered.peak, 0.01f) << key << " is silent";
    if (std::getenv (kRecordVariable) != nullptr)
    {
        recordDigest (key, rendered.digest);
        return;
    }
    const auto digests = readDigests();
    const auto recorded = digests.find (key);
    if (recorded == digests.end())
        FAIL() << key << ": no digest recorded in " << digestFile() << "; " << kRewriteHint;
    EXPECT_EQ (rendered.digest, recorded->second)
        << key << " renders other samples than recorded (" << run.c->name << " at " << run.rate << " Hz); " << kRewriteHint;
}

INSTANTIATE_TEST_SUITE_P (Renders, SoundEngineDigest, ::testing::ValuesIn (runs()),
                          [] (const auto& info) { return keyOf (info.param); });

// Every case at 48 kHz through the lane kernels' wider builds and their narrower ones: the same
// bits, wherever this CPU can run both (CI's machines may lack AVX-512: those checks skip there).
struct WidthRun
{
    const DigestCase* c;
    lanes::Width wide, narrow;
};

std::vector<WidthRun> widthRuns()
{
    std::vector<WidthRun> all;
    for (const auto& c : cases())
        for (const auto wide : { lanes::Width::avx512, lanes::Width::avx2 })
            all.push_back ({ &c, wide, static_cast<lanes::Width> (static_cast<int> (wide) - 1) });
    return all;
}

void PrintTo (const WidthRun& run, std::ostream* os)
{
    *os << run.c->name << " " << testing::widthName (run.wide);
}

class SoundEngineWidths : public ::testing::TestWithParam<WidthRun>
{
};

TEST_P (SoundEngineWidths, TheWiderBuildsRenderTheNarrowerOnesBits)
{
    const auto& run = GetParam();
    if (const char* missing = testing::missingCpuFeatures (run.wide))
        GTEST_SKIP() << missing;
    testing::WidestAgain widestAgain;
    lanes::widthLimit = run.wide;
    const auto wide = render (*run.c, 48000.0);
    lanes::widthLimit = run.narrow;
    const auto narrow = render (*run.c, 48000.0);
    EXPECT_EQ (wide.digest, narrow.digest) << run.c->name << ": the " << testing::widthName (run.wide) << " builds differ from the "
                                           << testing::widthName (run.narrow) << " ones";
}

INSTANTIATE_TEST_SUITE_P (Renders, SoundEngineWidths, ::testing::ValuesIn (widthRuns()),
                          [] (const auto& info)
                          { return std::string (info.param.c->name) + "_" + testing::widthName (info.param.wide); });
} // namespace
} // namespace tarvelo::dsp
