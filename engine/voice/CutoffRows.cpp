#include "engine/voice/CutoffRows.h"

#include <algorithm>

namespace tarvelo::dsp
{
namespace
{
// The rows under a constant map: the values are the row's own and the cutoff is the map's from
// the first value that differs from the one before. False for a row with a zero, where == keeps
// the sign of the zero taken before.
bool constantMapRows (const float* value, std::size_t n, double mapped, double& cutoff, float& last,
                      double* cutoffRow, float* valueRow) noexcept
{
    unsigned zeros = 0;
    for (std::size_t s = 0; s < n; ++s)
        zeros |= value[s] == 0.0f ? 1u : 0u;
    if (zeros != 0)
        return false;
    std::size_t changed = value[0] != last ? 0 : n;
    for (std::size_t s = 1; changed == n && s < n; ++s)
        if (value[s] != value[s - 1])
            changed = s;
    std::fill (cutoffRow, cutoffRow + changed, cutoff);
    std::fill (cutoffRow + changed, cutoffRow + n, mapped);
    std::copy (value, value + n, valueRow);
    cutoff = changed < n ? mapped : cutoff;
    last = value[n - 1];
    return true;
}
} // namespace

void envelopeCutoffRows (const voicemath::EnvelopeCutoff& map, const float* value, std::size_t n, double& cutoff,
                         float& last, double* cutoffRow, float* valueRow) noexcept
{
    if (n == 0 || (map.isConstant() && constantMapRows (value, n, map.at (0.0), cutoff, last, cutoffRow, valueRow)))
        return;
    auto runCutoff = cutoff; // locals: the rows' stores leave them in registers
    auto runLast = last;
    for (std::size_t s = 0; s < n; ++s)
    {
        if (value[s] != runLast)
        {
            runLast = value[s];
            runCutoff = map.at (runLast);
        }
        cutoffRow[s] = runCutoff;
        valueRow[s] = runLast;
    }
    cutoff = runCutoff;
    last = runLast;
}
} // namespace tarvelo::dsp
