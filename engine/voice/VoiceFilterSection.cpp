/*
 * Runs one voice's filters a sample at a time for each effect bus, either through the batched
 * model paths or through the light substitutes. Inputs are gathered first, and the fed flag of
 * each decides whether its filter runs at all. On the batched route enqueue hands over paths A and
 * B, the batch is run by the caller, and collect adds their results and processes path C on the
 * spot, so the inputs must not change between the two calls. processLight does the whole job alone
 * from the same inputs. Neither route empties them, so clearInputs has to come before addInput
 * sums the next sample.
 */
#include "engine/voice/VoiceFilterSection.h"

namespace tarvelo::dsp
{
bool VoiceFilterSection::prepare (double sampleRate) noexcept
{
    bool ok = true;
    for (auto& b : banks)
        ok = b.prepare (sampleRate) && ok;
    for (auto& bus : lights)
        for (auto& l : bus)
            ok = l.prepare (sampleRate) && ok;
    clearInputs();
    return ok;
}

void VoiceFilterSection::reset() noexcept
{
    for (auto& b : banks)
        b.reset();
    for (auto& bus : lights)
        for (auto& l : bus)
            l.reset();
    clearInputs();
}

LightModel VoiceFilterSection::lightModel (const ModelPathFrame& frame) noexcept
{
    // Modes 1 and 2 take precedence over the vintage flag, which only matters for the other modes.
    if (frame.mode == 1)
        return LightModel::sovietLowPass;
    if (frame.mode == 2)
        return LightModel::sovietBandPass;
    return frame.vintage ? LightModel::vintage : LightModel::ladder;
}

void VoiceFilterSection::resetPath (int path, const FilterFrame& frame, int busCount) noexcept
{
    for (int b = 0; b < busCount; ++b)
    {
        auto& bankB = bank (b);
        // Path C must leave the loop here: frame.model holds entries 0 and 1 only, so index 2
        // would read past its end.
        if (path == kPathC)
        {
            light (b, path).filter().setParameters (frame.pathC);
            light (b, path).reset();
            bankB.pathC.setParameters (frame.pathC);
            bankB.pathC.reset();
            continue;
        }
        const auto& m = frame.model[static_cast<std::size_t> (path)];
        light (b, path).resetFor (lightModel (m), m.cutoffHz, m.resonance);
        bankB.modelPath (path).reset();
    }
}

void VoiceFilterSection::resetModel (int path, bool soviet) noexcept
{
    // Covers every bank, not just the buses in use, so a bus that joins later has had the same
    // resets.
    for (auto& b : banks)
    {
        auto& p = b.modelPath (path);
        if (soviet)
            p.resetSoviets();
        else
            p.resetLadders();
    }
}

void VoiceFilterSection::setVintage (int path, bool on, bool instant) noexcept
{
    for (auto& b : banks)
        b.modelPath (path).setVintage (on, instant);
}

void VoiceFilterSection::useReferenceKernels (const ReferenceKernels& kernels) noexcept
{
    for (auto& b : banks)
    {
        b.pathA.useReferenceKernels (kernels);
        b.pathB.useReferenceKernels (kernels);
    }
}

void VoiceFilterSection::clearInputs() noexcept
{
    for (auto& bus : inputs)
        bus.fill ({});
}

bool VoiceFilterSection::enqueue (const FilterFrame& frame, int busCount, FilterBatch& batch) noexcept
{
    for (int b = 0; b < busCount; ++b)
        for (int p = 0; p < 2; ++p)
        {
            const auto& in = inputs[static_cast<std::size_t> (b)][static_cast<std::size_t> (p)];
            // A refusal ends the loop at once, and jobs queued before it are not withdrawn here.
            if (in.fed && ! bank (b).modelPath (p).enqueue (frame.model[static_cast<std::size_t> (p)], in.left, in.right, batch))
                return false;
        }
    return true;
}

void VoiceFilterSection::collect (const FilterFrame& frame, int busCount, double* outL, double* outR) noexcept
{
    for (int b = 0; b < busCount; ++b)
    {
        auto& bankB = bank (b);
        auto& row = inputs[static_cast<std::size_t> (b)];
        outL[b] = outR[b] = 0.0;
        for (int p = 0; p < 2; ++p)
            if (row[static_cast<std::size_t> (p)].fed)
                bankB.modelPath (p).addOutput (frame.model[static_cast<std::size_t> (p)].model, outL[b], outR[b]);
        auto& c = row[kPathC];
        if (! c.fed)
        {
            bankB.pathCFed = false;
            continue;
        }
        bankB.pathC.setParameters (frame.pathC);
        // Path C is reset on the first fed sample after a gap, so old filter state does not sound
        // again. Fed on samples 2, 3 and 5 but not on 4, it resets at 2 and 5.
        if (! bankB.pathCFed)
            bankB.pathC.reset();
        bankB.pathCFed = true;
        // The filter works in place, so it gets copies and the stored inputs stay as they were.
        auto l = c.left, r = c.right;
        bankB.pathC.process (l, r);
        outL[b] += l;
        outR[b] += r;
    }
}

void VoiceFilterSection::processLight (const FilterFrame& frame, int busCount, double* outL, double* outR) noexcept
{
    for (int b = 0; b < busCount; ++b)
    {
        auto& row = inputs[static_cast<std::size_t> (b)];
        // The outputs are overwritten, not added to, and entries from busCount upwards are left
        // untouched.
        outL[b] = outR[b] = 0.0;
        for (int p = 0; p < 2; ++p)
        {
            const auto& in = row[static_cast<std::size_t> (p)];
            if (! in.fed)
                continue;
            const auto& m = frame.model[static_cast<std::size_t> (p)];
            light (b, p).process (lightModel (m), m.cutoffHz, m.resonance, m.driveDb, in.left, in.right, outL[b], outR[b]);
        }
        const auto& c = row[kPathC];
        if (! c.fed)
            continue;
        auto& filter = light (b, kPathC).filter();
        filter.setParameters (frame.pathC);
        auto l = c.left, r = c.right;
        filter.process (l, r);
        outL[b] += l;
        outR[b] += r;
    }
}
} // namespace tarvelo::dsp
