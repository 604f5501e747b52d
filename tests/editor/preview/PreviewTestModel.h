#pragma once

#include "editor/preview/OscillatorSource.h"
#include "engine/voice/CustomWavetable.h"
#include "support/CountingUiModel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo::ui::test
{
// The counting model with the one-shot records and custom tables a test plants per oscillator,
// and a log of the one-shot loads queued through it.
class PreviewTestModel : public CountingUiModel
{
public:
    struct Load
    {
        std::size_t oscillator;
        std::vector<std::string> paths;
        dsp::oneshot::PlaybackSettings settings;
        bool asSet; // through loadOneShotFiles
    };

    preview::SharedOneShotPreview getOneShotPreview (std::size_t osc) override { return osc < 3 ? oneShots[osc] : nullptr; }

    std::shared_ptr<const dsp::CustomWavetable> getWavetableSnapshot (std::size_t osc) override
    {
        return osc < 3 ? wavetables[osc] : nullptr;
    }

    void loadOneShotFile (std::size_t osc, const std::string& path, const dsp::oneshot::PlaybackSettings& s) override
    {
        loads.push_back ({ osc, { path }, s, false });
    }

    void loadOneShotFiles (std::size_t osc, const std::vector<std::string>& paths,
                           const dsp::oneshot::PlaybackSettings& s) override
    {
        loads.push_back ({ osc, paths, s, true });
    }

    // Plants the parameters that pick the source kind of an oscillator.
    void setKind (int oscillator, int kind)
    {
        const auto controls = oscillatorControls (oscillator);
        values[controls.oneShot] = kind == kOneShotSource ? 1.0f : 0.0f;
        values[controls.mode] = kind == kWavetableSource ? 1.0f : 0.0f;
    }

    std::array<preview::SharedOneShotPreview, 3> oneShots;
    std::array<std::shared_ptr<const dsp::CustomWavetable>, 3> wavetables;
    std::vector<Load> loads;
};
} // namespace tarvelo::ui::test
