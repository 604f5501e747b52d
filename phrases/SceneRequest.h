#pragma once

#include <cstdint>

// What a scene is generated from: the same request always gives the same scene.
namespace tarvelo::onenote
{
struct SceneRequest
{
    std::uint64_t seed = 1;            // every draw of the generators derives from it
    std::int32_t generatorVersion = 9; // 9, 10, 11, 12, 13 or 15
    std::int32_t category = -1;        // -1..5; -1 keeps the category the generator chose
};

inline bool operator== (const SceneRequest& a, const SceneRequest& b) noexcept
{
    return a.seed == b.seed && a.generatorVersion == b.generatorVersion && a.category == b.category;
}
inline bool operator!= (const SceneRequest& a, const SceneRequest& b) noexcept { return ! (a == b); }
} // namespace tarvelo::onenote
