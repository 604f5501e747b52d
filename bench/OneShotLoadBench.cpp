/*
 * Times a complete sample load and then its separate steps, with one generated WAV in the temp
 * directory as input throughout. tenSecondWav writes the file on first use and decodedAudio
 * decodes it on first use; both keep their result in a static for the rest of the process.
 * loadToPublish runs the real path, where the work happens on a job pool and this thread polls for
 * the result. The stage benchmarks call their functions directly on this thread, so their figures
 * can be set against the total.
 */
#include "content/integrity/Sha256Digests.h"
#include "presets/OneShotAudioFile.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/OneShotJobPool.h"
#include "presets/OneShotState.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <thread>

// From loadSample of a 10 s stereo 48 kHz WAV until its bundle is published, and the stages
// of that path one by one: decode, digest, zlib level 6, overview, bundle build.
namespace
{
constexpr double kRate = 48000.0;
// Ten seconds at kRate: 480000 / 48000 = 10. The decode benchmark compares its frame count with
// this value, so both constants must change together to keep the length.
constexpr int kFrames = 480000;

// A 24-bit WAV of decaying partials with a little noise, written once per run.
const juce::File& tenSecondWav()
{
    static const juce::File file = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quorvane-bench-load.wav");
        juce::AudioBuffer<float> buffer (2, kFrames);
        juce::Random random (10);
        for (int i = 0; i < kFrames; ++i)
        {
            const auto t = double (i) / kRate;
            const auto tone = std::exp (-0.3 * t) * (0.6 * std::sin (2.0 * M_PI * 220.0 * t) + 0.2 * std::sin (2.0 * M_PI * 661.0 * t));
            buffer.setSample (0, i, float (tone + 0.01 * (random.nextDouble() - 0.5)));
            buffer.setSample (1, i, float (0.9 * tone + 0.01 * (random.nextDouble() - 0.5)));
        }
        // An output stream on an existing file starts writing at its end, so a file left by an
        // earlier run has to go first.
        f.deleteFile();
        juce::WavAudioFormat format;
        // The writer takes over the released stream. Its destructor, at the end of this lambda,
        // completes the WAV header and closes the file before a caller gets the path.
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (f.createOutputStream().release(), kRate, 2, 24, {}, 0));
        if (writer != nullptr)
            writer->writeFromAudioSampleBuffer (buffer, 0, kFrames);
        return f;
    }();
    return file;
}

// Polls the shared pool until it reports no jobs, sleeping 50 microseconds between looks.
void waitForPool()
{
    while (tarvelo::state::oneShotJobPool().getNumJobs() > 0)
        std::this_thread::sleep_for (std::chrono::microseconds (50));
}

void loadToPublish (benchmark::State& state)
{
    const auto& file = tenSecondWav();
    for (auto _ : state)
    {
        auto oneShots = std::make_unique<tarvelo::state::OneShotState> (tarvelo::state::OneShotState::Kind::oneShots);
        oneShots->loadSample (0, file, {}, {}, {}, -1, {});
        // loadSample hands the work to the pool, so the publish shows as a head sample appearing
        // in lane 0. The sleep limits resolution: a result can be noticed 50 microseconds or more
        // late, little against a load in milliseconds.
        while (oneShots->getBundle()->lanes[0].head.sample == nullptr)
            std::this_thread::sleep_for (std::chrono::microseconds (50));
        state.PauseTiming();
        // The set dies before the next load, so the asset cache never answers it.
        waitForPool();
        // The wait before this lets jobs still listed after the publish finish while the set
        // exists; the one after it gives the next timed load an idle pool.
        oneShots.reset();
        waitForPool();
        state.ResumeTiming();
    }
}

void decode (benchmark::State& state)
{
    for (auto _ : state)
    {
        juce::String error;
        const auto sample = tarvelo::state::decodeOneShotAudioFile (tenSecondWav(), 60, error);
        if (sample == nullptr || sample->audio->frameCount() != std::size_t (kFrames))
            state.SkipWithError ("not decoded");
        benchmark::DoNotOptimize (sample);
    }
}

std::shared_ptr<const tarvelo::dsp::oneshot::AudioData> decodedAudio()
{
    static const auto audio = []
    {
        juce::String error;
        return tarvelo::state::decodeOneShotAudioFile (tenSecondWav(), 60, error)->audio;
    }();
    return audio;
}

// Interleaving happens inside the loop, so the time covers building the byte block as well as
// hashing it.
void digest (benchmark::State& state)
{
    const auto audio = decodedAudio();
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::sha256HexOfMemoryBlock (tarvelo::state::interleavedOneShotBytes (*audio)));
}

void compressLevel6 (benchmark::State& state)
{
    const auto bytes = tarvelo::state::interleavedOneShotBytes (*decodedAudio());
    // compressBound gives zlib's worst-case output size, so compress2 cannot run out of room even
    // on noise.
    juce::MemoryBlock out (compressBound (uLong (bytes.getSize())));
    for (auto _ : state)
    {
        // In and out parameter: compress2 reads the capacity and overwrites it with the compressed
        // length, hence the fresh value in each pass.
        auto size = uLongf (out.getSize());
        benchmark::DoNotOptimize (compress2 (static_cast<Bytef*> (out.getData()), &size,
                                             static_cast<const Bytef*> (bytes.getData()), uLong (bytes.getSize()), 6));
    }
}

void overview (benchmark::State& state)
{
    tarvelo::state::OneShotAudioResource resource;
    resource.audio = decodedAudio();
    for (auto _ : state)
    {
        tarvelo::state::OneShotAudioResource::computeOverview (resource);
        benchmark::DoNotOptimize (resource.overviewMax);
    }
}

void buildBundle (benchmark::State& state)
{
    juce::String error;
    tarvelo::state::OneShotLanes lanes;
    // Prepared once outside the loop, which keeps file decoding out of the build time. The other
    // lanes stay empty.
    lanes[0].head = tarvelo::state::prepareOneShotSample (tenSecondWav(), 60, error);
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::buildOneShotBundle (lanes));
}
} // namespace

// Wall time is needed because this thread mostly sleeps while the pool works; its CPU time would
// look tiny and make the library choose a huge iteration count. The count is fixed at five loads.
BENCHMARK (loadToPublish)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK (decode)->Unit (benchmark::kMillisecond);
BENCHMARK (digest)->Unit (benchmark::kMillisecond);
BENCHMARK (compressLevel6)->Unit (benchmark::kMillisecond);
BENCHMARK (overview)->Unit (benchmark::kMillisecond);
BENCHMARK (buildBundle)->Unit (benchmark::kMillisecond);
