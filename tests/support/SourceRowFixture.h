#pragma once

#include "phrases/RandomStreams.h"
#include "phrases/Scene.h"
#include "phrases/SourcePhrase.h"

#include <cstdint>
#include <deque>
#include <vector>

// Small source tables for the builders: rows with chosen notes and contexts, ids equal to
// their index, kept at stable addresses while the table lives.
namespace tarvelo::onenote::test
{
struct FixtureRowSpec
{
    std::int32_t category = 3;
    std::int32_t bars = 4;
    bool isHarmony = false;
    bool curated = true;
    bool rootAnchored = false;
    std::int32_t pairGroup = 0;
    std::int32_t originPhrase = 0;
    std::vector<SourceNote> notes;
    std::vector<HarmonyContext> contexts;
};

class FixtureTable
{
public:
    // Appends a row; returns its index.
    std::int32_t add (FixtureRowSpec spec)
    {
        auto& stored = specs.emplace_back (std::move (spec));
        const auto id = static_cast<std::int32_t> (rows.size());
        rows.push_back ({ id, stored.category, stored.bars, static_cast<std::int32_t> (stored.notes.size()),
                          static_cast<std::int32_t> (stored.contexts.size()), stored.isHarmony, stored.curated,
                          stored.rootAnchored, stored.pairGroup, 0, 0, stored.originPhrase, stored.notes.data(),
                          stored.contexts.data() });
        return id;
    }

    [[nodiscard]] SourceTable table() const noexcept { return { rows.data(), rows.size() }; }
    [[nodiscard]] const SourcePhrase& row (std::int32_t index) const { return rows.at (static_cast<std::size_t> (index)); }

private:
    std::deque<FixtureRowSpec> specs;
    std::vector<SourcePhrase> rows;
};

// count contexts of equal length tiling 0 .. bars x 3840, each holding the classes of mask.
inline std::vector<HarmonyContext> evenContexts (int count, std::int32_t bars, std::int32_t mask = 0x089)
{
    std::vector<HarmonyContext> contexts;
    const auto length = bars * kTicksPerBar / count;
    for (int i = 0; i < count; ++i)
        contexts.push_back ({ i * length, i + 1 == count ? bars * kTicksPerBar - i * length : length, 0, mask, 0 });
    return contexts;
}

// Puts contexts into a scene of eight bars as its timeline.
inline void setTimeline (Scene& scene, const std::vector<HarmonyContext>& contexts)
{
    scene.bars = 8;
    scene.contextCount = static_cast<std::int32_t> (contexts.size());
    for (std::size_t i = 0; i < contexts.size(); ++i)
        scene.contexts[i] = contexts[i];
}

// A state whose second draw, boundedRandom (bound), gives wanted: the pattern variant a builder
// draws after choosing among one candidate.
inline std::uint64_t stateForVariant (std::uint32_t wanted, std::uint32_t bound)
{
    for (std::uint64_t state = 1;; ++state)
    {
        auto copy = state;
        nextRandom (copy);
        if (boundedRandom (copy, bound) == wanted)
            return state;
    }
}

// The used notes of a part, in order.
inline std::vector<SceneNote> notesOf (const ScenePart& part)
{
    return { part.notes.begin(), part.notes.begin() + part.usedNoteCount() };
}
} // namespace tarvelo::onenote::test
