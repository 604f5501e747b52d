#pragma once

#include "engine/voice/Envelope.h"

#include <array>
#include <cstddef>

// Linear stages of several envelopes stepped side by side over the same samples [audio].
// Each stage is a chain of dependent additions; stepped together, the chains overlap. Every
// envelope takes exactly the steps render would; the envelopes change only at commit, so that a
// run whose values are refused leaves them as they were.
namespace tarvelo::dsp
{
class EnvelopeRamps
{
public:
    static constexpr std::size_t kMaxRamps = 6;

    // Takes e when its running stage is linear and does not end within the next k samples (k > 0);
    // its samples will go to out. False otherwise: e must then be rendered alone.
    bool add (Envelope& e, float* out, std::size_t k) noexcept
    {
        if (count == kMaxRamps || k == 0 || e.rampKind != Envelope::RampKind::linear || e.remaining <= k)
            return false;
        envelopes[count] = &e;
        outputs[count] = out;
        ++count;
        return true;
    }

    // The k samples of every envelope taken, into their outputs.
    void run (std::size_t k) noexcept
    {
        if (count > 0)
            runTogether (k);
    }

    // The envelopes as render (out, k, ...) leaves them; after run.
    void commit (std::size_t k) noexcept
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            envelopes[i]->level = levels[i];
            envelopes[i]->countSteps (k);
        }
    }

private:
    void runTogether (std::size_t k) noexcept;

    // Entries from count on are unset.
    std::array<Envelope*, kMaxRamps> envelopes;
    std::array<float*, kMaxRamps> outputs;
    std::array<double, kMaxRamps> levels;
    std::size_t count = 0;
};
} // namespace tarvelo::dsp
