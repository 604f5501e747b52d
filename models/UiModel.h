#pragma once

#include "engine/voice/CustomWavetable.h"
#include "engine/voice/oneshot/PlaybackSettings.h"
#include "presets/format/OneShotPreview.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The interface through which every page, control and skin reads and changes the sound.
// A control index is a parameter index 0..505; an oscillator is 0..2 (others are ignored); texts
// and paths are UTF-8. [message] for every slot.
namespace tarvelo::preview
{
// How a control addresses its parameter: the index 0..505 in the parameter id table.
using Control = std::uint16_t;

// One row of a sample or wavetable library listing.
struct LibraryEntry
{
    std::string id, name, category;

    bool operator== (const LibraryEntry& other) const { return id == other.id && name == other.name && category == other.category; }
};

class UiModel
{
public:
    virtual ~UiModel() = default;

    // Normalised 0..1; 0 for an index without a parameter.
    [[nodiscard]] virtual float getValue (std::uint16_t index) const = 0;
    // What the control should show (modulated values where the matrix moves them).
    [[nodiscard]] virtual float getDisplayValue (std::uint16_t index) { return getValue (index); }

    virtual void beginEdit (std::uint16_t index) = 0;
    virtual void setValue (std::uint16_t index, float normalised) = 0;
    virtual void endEdit (std::uint16_t index) = 0;
    [[nodiscard]] virtual juce::String getChoiceText (std::uint16_t) { return {}; }

    // On-screen keyboard; velocity 0..1.
    virtual void pressKey (std::uint8_t note, float velocity) = 0;
    virtual void releaseKey (std::uint8_t note) = 0;
    [[nodiscard]] virtual bool isKeyHeld (std::uint8_t) { return false; }

    // The peak of channel 0 or 1 since the last call, then 0.
    virtual float takeOutputPeak (std::size_t channel) = 0;

    // One-shot samples. Loads and changes are queued and return at once; results arrive as new
    // preview records.
    [[nodiscard]] virtual SharedOneShotPreview getOneShotPreview (std::size_t) { return {}; }
    // 0..1 in the newest voice playing the oscillator's sample, -1 when none.
    [[nodiscard]] virtual double getOneShotPlayPosition (std::size_t) { return -1.0; }
    // The round-robin sample that voice plays, counted from 1 as getOneShotSamplePreview takes it;
    // 0 for an oscillator above 2.
    [[nodiscard]] virtual int getOneShotPlayingSample (std::size_t) { return 0; }
    // Sample n (from 1) of the oscillator's set; the whole set's record outside the set.
    [[nodiscard]] virtual SharedOneShotPreview getOneShotSamplePreview (std::size_t osc, int) { return getOneShotPreview (osc); }
    // A round-robin set of 1..4 files.
    virtual void loadOneShotFiles (std::size_t osc, const std::vector<std::string>& paths,
                                   const dsp::oneshot::PlaybackSettings& playback)
    {
        if (paths.size() == 1)
            loadOneShotFile (osc, paths.front(), playback);
    }
    virtual void loadOneShotFile (std::size_t, const std::string&, const dsp::oneshot::PlaybackSettings&) {}
    virtual void setOneShotRootNote (std::size_t, int) {}
    virtual void setOneShotPlayback (std::size_t, const dsp::oneshot::PlaybackSettings&) {}
    virtual void clearOneShot (std::size_t) {}
    // The factory one-shots, then the installed ones.
    [[nodiscard]] virtual std::vector<LibraryEntry> listOneShotLibrary() { return {}; }
    virtual void loadOneShotFromLibrary (std::size_t, const std::string&, const dsp::oneshot::PlaybackSettings&) {}

    // Custom wavetables.
    [[nodiscard]] virtual SharedOneShotPreview getWavetablePreview (std::size_t) { return {}; }
    virtual void loadWavetableFile (std::size_t, const std::string&) {}
    virtual void clearCustomWavetable (std::size_t) {}
    // Table 0..9.
    virtual void selectBuiltInWavetable (std::size_t, int) {}
    [[nodiscard]] virtual std::vector<LibraryEntry> listLibraryWavetables() { return {}; }
    virtual void loadLibraryWavetable (std::size_t, const std::string&) {}
    [[nodiscard]] virtual std::shared_ptr<const dsp::CustomWavetable> getWavetableSnapshot (std::size_t) { return {}; }

    [[nodiscard]] virtual juce::String getMacroName (std::size_t macro) { return "MACRO " + juce::String (macro + 1); }
    virtual void setMacroName (std::size_t, const juce::String&) {}
};
} // namespace tarvelo::preview
