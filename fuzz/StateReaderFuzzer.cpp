// libFuzzer target for everything that reads host bytes: the state reader and its migration,
// the view trailer, the preset selection, the JSON state texts and the preset document reader.
// Run with a folder as corpus; QUORVANE_FUZZ_SEEDS=<folder> first writes a few valid states, a
// preset and a selection record there as seeds.
#include "platform/BoundedJson.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/format/OneShotSlots.h"
#include "presets/PresetDocument.h"
#include "state/ArpeggiatorStateText.h"
#include "state/EditableShapeText.h"
#include "state/MacroNamesText.h"
#include "processor/TarveloAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
// Never destroyed: libFuzzer ends the process with exit(), and the framework's shutdown at that
// point would run its own clean-up twice.
TarveloAudioProcessor& processor()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    static auto* instance = new TarveloAudioProcessor();
    juce::ignoreUnused (juce);
    return *instance;
}

// A one-shot payload of one mono cycle of 2048 frames, readable as a wavetable too.
juce::String onePayload()
{
    auto audio = std::make_shared<tarvelo::dsp::oneshot::AudioData>();
    for (int i = 0; i < 2048; ++i)
        audio->left.push_back (float (std::sin (2.0 * M_PI * i / 2048.0)));
    auto sample = std::make_shared<tarvelo::dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    tarvelo::state::OneShotLanes lanes;
    lanes[0].head = tarvelo::state::makeOneShotSlot (std::move (sample), "Sine");
    return tarvelo::state::writeOneShotPayload (tarvelo::state::buildOneShotBundle (lanes));
}

// A refused payload always says why.
void readPayloads (const juce::String& text)
{
    juce::String error;
    if (tarvelo::state::readOneShotPayload (text, error) == nullptr && error.isEmpty())
        std::abort();
    if (tarvelo::state::readCustomWavetablePayload (text, error) == nullptr && error.isEmpty())
        std::abort();
}

void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    auto& p = processor();
    juce::MemoryBlock state;
    p.getStateInformation (state);
    folder.getChildFile ("fresh.state").replaceWithData (state.getData(), state.getSize());

    p.setMacroNames ({ "A", "B", "C", "D" });
    p.viewStateWord.store (tarvelo::state::packViewState ({ 2, 1, 1, 1024, true, true }));
    p.writeProcessorState (state, false, true);
    folder.getChildFile ("named.state").replaceWithData (state.getData(), state.getSize());
    folder.getChildFile ("payload.json").replaceWithText (onePayload());
    folder.getChildFile ("shapes.json").replaceWithText (tarvelo::state::writeEditableShapes ({}));
    folder.getChildFile ("init.quorvanepreset")
        .replaceWithText (p.getPresetManager().capturePresetDocument ("Seed", "PAD", "Fuzz", "Bank", "A seed"));
    tarvelo::state::PresetSelection selection;
    selection.hasPreset = true;
    selection.name = "Seed";
    selection.category = "PAD";
    const auto record = tarvelo::state::encodePresetSelection (selection);
    folder.getChildFile ("selection.bin").replaceWithData (record.getBinaryData()->getData(), record.getBinaryData()->getSize());
    // An exponent whose digits overflow the framework's double reader.
    folder.getChildFile ("exponent.json").replaceWithText ("[1e99999999999999999, 2.5E-0000123456789012]");
}

void readTexts (const juce::String& text)
{
    tarvelo::state::EditableShapes shapes;
    tarvelo::state::readEditableShapes (text, shapes, 0);
    std::uint32_t word = 0;
    tarvelo::state::readArpeggiatorState (text, word);
    tarvelo::state::MacroNames names;
    tarvelo::state::readMacroNames (text, names);
    tarvelo::onenote::Engine::isValidPerformanceJson (text);
    readPayloads (text);

    // A refused preset always says why.
    tarvelo::state::PresetData preset;
    juce::String error;
    if (! tarvelo::state::readPresetFile (text, preset, error) && error.isEmpty())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    if (const auto* seeds = std::getenv ("QUORVANE_FUZZ_SEEDS"))
        writeSeeds (juce::File (seeds));
    processor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > 0 && size < (1u << 20))
    {
        processor().setStateInformation (data, int (size));
        tarvelo::state::PresetSelection selection;
        tarvelo::state::decodePresetSelection (juce::MemoryBlock (data, size), selection);
        readTexts (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), int (size)));
    }
    return 0;
}
