/*
 * Answers harmony questions about a scene and puts a scene or its parts back to blank in place.
 * contextAt finds the context for a tick, and harmonyRunEnd walks on from there to tell how long a
 * pitch stays in the harmony. Both take their loop limit from usedContextCount, so a stored count
 * above 32 never leads past the array.
 */
#include "phrases/Scene.h"

#include <algorithm>
#include <limits>
#include <new>

namespace tarvelo::onenote
{
namespace
{
bool holdsPitchClass (const HarmonyContext& context, std::int32_t pitchClass) noexcept
{
    return (static_cast<std::uint32_t> (context.pitchClasses) >> pitchClass & 1u) != 0;
}

// In 64 bits and saturated, so that any stored start and length give a defined end.
std::int32_t endOf (const HarmonyContext& context) noexcept
{
    const auto end = static_cast<std::int64_t> (context.start) + context.length;
    return static_cast<std::int32_t> (std::clamp<std::int64_t> (end, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
}
} // namespace

std::int32_t Scene::harmonyRunEnd (std::int32_t tick, std::int32_t pitch) const noexcept
{
    const int used = usedContextCount();
    if (used == 0)
        return 0;

    const int first = contextAt (tick);
    const auto pitchClass = pitchClassOf (pitch);
    int last = first;
    // The run grows only while the next context holds the class too. With contexts ending at 3840,
    // 7680 and 11520 and the class in the first two alone, tick 100 gives 7680.
    if (holdsPitchClass (contexts[static_cast<std::size_t> (first)], pitchClass))
        while (last + 1 < used && holdsPitchClass (contexts[static_cast<std::size_t> (last + 1)], pitchClass))
            ++last;
    return endOf (contexts[static_cast<std::size_t> (last)]);
}

int Scene::contextAt (std::int32_t tick) const noexcept
{
    int holding = 0;
    for (int i = 0; i < usedContextCount(); ++i)
        if (contexts[static_cast<std::size_t> (i)].start <= tick)
            holding = i;
    return holding;
}

int Scene::usedContextCount() const noexcept
{
    return std::clamp (contextCount, 0, kMaxHarmonyContexts);
}

// Built in place: a blank temporary would put the whole scene on the caller's stack.
void resetScene (Scene& scene) noexcept
{
    ::new (static_cast<void*> (&scene)) Scene();
}

void resetParts (Scene& scene, int first, int count) noexcept
{
    // Summed in 64 bits so that a large first plus count cannot overflow. First -1 with count 2
    // resets part 0 alone.
    const auto begin = std::clamp<std::int64_t> (first, 0, kScenePartCount);
    const auto end = std::clamp<std::int64_t> (static_cast<std::int64_t> (first) + std::max (count, 0), begin, kScenePartCount);
    for (auto i = begin; i < end; ++i)
        ::new (static_cast<void*> (&scene.parts[static_cast<std::size_t> (i)])) ScenePart();
}
} // namespace tarvelo::onenote
