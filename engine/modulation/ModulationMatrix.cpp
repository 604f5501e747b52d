/*
 * Turns parameter values into matrix rows and derives the lists and flags that an evaluation
 * reads. decode joins every row first and then hands the full set to store, which compares it with
 * the kept rows. Only a differing route raises the revision and drops the voice caches, while a
 * new depth is simply kept.
 */
#include "engine/modulation/ModulationMatrix.h"

#include "engine/modulation/ModulationSources.h"
#include "parameters/ModulationDestinations.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// A row's depth and mode follow its source and destination base parameters.
constexpr int kDepthOffset = 2;
constexpr int kModeOffset = 3;

// A missing parameter and a non-finite value both give the fallback. std::clamp would pass a NaN
// through, so it has to be caught here.
float readOr (const state::RawParameterValues& values, int index, float fallback) noexcept
{
    const auto* value = values[static_cast<std::size_t> (index)];
    const float v = value != nullptr ? value->load (std::memory_order_relaxed) : fallback;
    return std::isfinite (v) ? v : fallback;
}
} // namespace

MatrixRow ModulationMatrix::readRow (const state::RawParameterValues& values, int row) noexcept
{
    const int first = state::matrixSourceParameters (row).base;
    MatrixRow result;
    result.source = state::combinedMatrixSource (values, row);
    result.destination = state::combinedMatrixDestination (values, row);
    result.depth = std::clamp (readOr (values, first + kDepthOffset, 0.0f), -100.0f, 100.0f);
    result.bipolar = readOr (values, first + kModeOffset, 0.0f) >= 0.5f;
    return result;
}

void ModulationMatrix::decode (const state::RawParameterValues& values) noexcept
{
    std::array<MatrixRow, kRows> rows;
    for (int r = 0; r < kRows; ++r)
        rows[static_cast<std::size_t> (r)] = readRow (values, r);
    store (rows);
}

bool ModulationMatrix::store (const std::array<MatrixRow, kRows>& rows) noexcept
{
    // Lists and flags are rebuilt on each call. Entries past the new counts keep old row numbers,
    // so readers must stop at the count.
    activeRowCount = voiceRowCount = 0;
    globalUsed = env1Source = env2Source = filter3EnvSource = false;
    bool changed = false;
    for (int r = 0; r < kRows; ++r)
    {
        const auto& row = rows[static_cast<std::size_t> (r)];
        auto& kept = stored[static_cast<std::size_t> (r)];
        // The comparison has to come before the overwrite below, which runs for every row,
        // including those whose source is none; switching a row off therefore still counts as a
        // change.
        changed = changed || ! row.sameRoute (kept);
        kept = row;
        if (row.source == ModulationSources::kNone)
            continue;
        active[static_cast<std::size_t> (activeRowCount++)] = r;
        env1Source = env1Source || row.source == ModulationSources::kEnv1;
        env2Source = env2Source || row.source == ModulationSources::kEnv2;
        filter3EnvSource = filter3EnvSource || row.source == ModulationSources::kFilterEnv3;
        // The clamp only protects the table lookup; the kept row retains its destination as given.
        const int d = std::clamp (row.destination, 0, state::kNumModulationDestinations - 1);
        if (state::kModulationDestinations[static_cast<std::size_t> (d)].voiceLevel)
            perVoice[static_cast<std::size_t> (voiceRowCount++)] = r;
        else
            globalUsed = true;
    }
    if (changed)
    {
        // Pairs with the acquire load in routingRevision.
        revision.fetch_add (1, std::memory_order_acq_rel);
        invalidateCaches();
    }
    return changed;
}

void ModulationMatrix::invalidateCaches() noexcept
{
    for (auto& c : caches)
        c.invalidate();
}
} // namespace tarvelo::dsp
