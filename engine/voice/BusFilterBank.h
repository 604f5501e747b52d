#pragma once

#include "engine/voice/ModelFilterPath.h"
#include "engine/voice/MultiModeFilter.h"

// The filters of one voice for one effect bus: model paths A and B and multimode path C, with
// whether path C was fed in the previous sample (it starts from reset when fed again). [audio]
namespace tarvelo::dsp
{
struct BusFilterBank
{
    ModelFilterPath pathA;
    ModelFilterPath pathB;
    MultiModeFilter pathC;
    bool pathCFed = false;

    bool prepare (double sampleRate) noexcept
    {
        const bool a = pathA.prepare (sampleRate);
        const bool b = pathB.prepare (sampleRate);
        const bool c = pathC.prepare (sampleRate);
        reset();
        return a && b && c;
    }

    void reset() noexcept
    {
        pathA.reset();
        pathB.reset();
        pathC.reset();
        pathCFed = false;
    }

    ModelFilterPath& modelPath (int path) noexcept { return path == 0 ? pathA : pathB; }
    const ModelFilterPath& modelPath (int path) const noexcept { return path == 0 ? pathA : pathB; }
};
} // namespace tarvelo::dsp
