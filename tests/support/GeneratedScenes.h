#pragma once

#include "phrases/SceneGeneration.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace tarvelo::test
{
// The first seed from `first` on whose scene generateScene accepts and the predicate holds,
// kept on the heap.
template <typename Predicate>
std::unique_ptr<onenote::Scene> firstGeneratedScene (std::int32_t version, std::int32_t category,
                                                     Predicate&& wanted, std::uint64_t first = 1)
{
    for (auto seed = first; seed < first + 5000; ++seed)
    {
        try
        {
            auto scene = std::make_unique<onenote::Scene> (onenote::generateScene ({ seed, version, category }));
            if (wanted (*scene))
                return scene;
        }
        catch (const std::runtime_error&)
        {
        }
    }
    throw std::logic_error ("no generated scene fits the fixture");
}

inline std::unique_ptr<onenote::Scene> firstGeneratedScene (std::int32_t version, std::int32_t category)
{
    return firstGeneratedScene (version, category, [] (const onenote::Scene&) { return true; });
}
} // namespace tarvelo::test
