// The preset browser over a library of 10,000 user presets, painted whole at scale 1 into an
// image: the backdrop, the card, its children and the one screen of rows the list shows.
#include "editor/text/DefaultTypeface.h"

#include "support/PresetBrowserRig.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kPresets = 10000;

struct PaintRig
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::optional<tarvelo::test::BrowserRig> rig;
    std::unique_ptr<tarvelo::ui::PresetBrowser> browser;

    PaintRig()
    {
        tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
        rig.emplace (std::vector<tarvelo::test::LibraryPreset> {});
        const auto document = tarvelo::test::editedPresetText ("Init", "PAD");
        for (int i = 0; i < kPresets; ++i)
        {
            const auto name = "Preset " + juce::String (i).paddedLeft ('0', 5);
            const auto category = juce::String (i % 2 == 0 ? "PAD" : "LEAD");
            const auto file = rig->library.userFile (name, category);
            file.getParentDirectory().createDirectory();
            file.replaceWithText (document.replaceFirstOccurrenceOf ("\"Init\"", "\"" + name + "\""), false, false, nullptr);
        }
        rig->manager().rescanAsync (false);
        tarvelo::test::waitForInstalledScan (rig->manager(), 300000);
        browser = rig->open();
        browser->setBounds (0, 0, 1130, 600);
        tarvelo::test::resultsOf (*browser).selectRow (3);
    }
};

void paintBrowserOverTenThousandRows (benchmark::State& state)
{
    static PaintRig rig;
    juce::Image image (juce::Image::ARGB, 1130, 600, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        rig.browser->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (600, 300));
    }
    state.counters["rows"] = double (rig.browser->getRows().size());
}
BENCHMARK (paintBrowserOverTenThousandRows)->Unit (benchmark::kMillisecond);
} // namespace
