#include "skin/session/NativeSkinSurface.h"
#include "tools/skinkit/SkinManifestWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

// One NativeSkinSurface::pollLoader tick over a skin of 512 control patches whose values do not
// change: one loader check and 512 value reads, nothing repainted. Goal: under 0.2 ms a tick
// (30 ticks a second on the message thread).
namespace
{
using tarvelo::skin::kit::SkinManifestWriter;

constexpr int kControls = 512;
constexpr int kPerRow = 32;
constexpr int kPitch = 48;

struct GeneratedSkin
{
    juce::TemporaryFile folder;
    SkinManifestWriter::Written written;

    GeneratedSkin()
    {
        SkinManifestWriter writer;
        for (int i = 0; i < kControls; ++i)
            writer.addControl ("BU-" + juce::String (1000 + i), { (i % kPerRow) * kPitch, (i / kPerRow) * kPitch, 40, 40 }, 2,
                               { "p" + juce::String (i) });
        writer.withoutForeground();
        written = writer.write (folder.getFile());
    }

    ~GeneratedSkin() { folder.getFile().deleteRecursively(); }
};

void pollUnchangedValues (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI juce;
    const GeneratedSkin skin;
    tarvelo::skin::native::NativeSkinSurface surface ([] (juce::StringRef, const juce::StringArray&) { return 0.5f; });
    surface.setSize (1536, 872);
    surface.startLoad (skin.written.manifest, skin.written.sha256, nullptr);
    for (int i = 0; i < 60'000 && surface.loadState().loading; ++i)
    {
        surface.pollLoader();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    if (surface.package() == nullptr || surface.loadState().controlCount != kControls)
    {
        state.SkipWithError (surface.loadState().message.toRawUTF8());
        return;
    }
    surface.pollLoader();
    for (auto _ : state)
        surface.pollLoader();
}
} // namespace

BENCHMARK (pollUnchangedValues)->Unit (benchmark::kMicrosecond);
