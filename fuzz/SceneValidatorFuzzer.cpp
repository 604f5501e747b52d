// libFuzzer target of the scene validator. An input is a list of 6-byte edits applied to one of
// a set of valid generated scenes (every version and category kind), so that the edits reach
// the version rules behind the header checks: bit flips anywhere, counts and indices set to
// boundary or raw values, and whole raw scenes when the input is as large as one.
#include "phrases/SceneGeneration.h"
#include "phrases/SceneValidation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
using tarvelo::onenote::Scene;

// The first two accepted seeds of requests of every version.
const std::vector<Scene>& baseScenes()
{
    static const auto* scenes = [] {
        auto* list = new std::vector<Scene>();
        const std::array<std::array<std::int32_t, 2>, 8> requests {
            { { 9, -1 }, { 10, -1 }, { 10, 0 }, { 11, 0 }, { 12, 3 }, { 13, 0 }, { 13, 5 }, { 15, 2 } }
        };
        for (const auto& [version, category] : requests)
            for (std::uint64_t seed = 1, taken = 0; taken < 2 && seed < 1000; ++seed)
                try
                {
                    list->push_back (tarvelo::onenote::generateScene ({ seed, version, category }));
                    ++taken;
                }
                catch (const std::runtime_error&)
                {
                }
        return list;
    }();
    return *scenes;
}

// Byte offsets of the counts and indices the version rules look up tables with.
std::vector<std::size_t> indexFields()
{
    std::vector<std::size_t> fields {
        offsetof (Scene, generatorVersion), offsetof (Scene, contextCount), offsetof (Scene, harmonySource),
        offsetof (Scene, patternSource),    offsetof (Scene, patternChoice), offsetof (Scene, harmonyVariant),
        offsetof (Scene, patternVariant),   offsetof (Scene, colourContext), offsetof (Scene, category),
        offsetof (Scene, patternGrid),      offsetof (Scene, bars),          offsetof (Scene, harmonySourceBars),
    };
    for (std::size_t k = 0; k < 3; ++k)
    {
        const auto part = offsetof (Scene, parts) + k * sizeof (tarvelo::onenote::ScenePart);
        fields.push_back (part + offsetof (tarvelo::onenote::ScenePart, noteCount));
        fields.push_back (part + offsetof (tarvelo::onenote::ScenePart, role));
        fields.push_back (part + offsetof (tarvelo::onenote::ScenePart, sound)
                          + offsetof (tarvelo::onenote::SoundRecipe, routeCount));
    }
    return fields;
}

constexpr std::array<std::int32_t, 16> kBoundaries {
    0, 1, -1, 2, 4, 8, 11, 12, 31, 32, 33, 511, 512, 513, std::numeric_limits<std::int32_t>::min(),
    std::numeric_limits<std::int32_t>::max(),
};

void writeInt (Scene& scene, std::size_t offset, std::int32_t value)
{
    std::memcpy (reinterpret_cast<unsigned char*> (&scene) + offset, &value, sizeof value);
}

void applyEdit (Scene& scene, const std::uint8_t* edit, const std::vector<std::size_t>& fields)
{
    const std::uint32_t where = edit[1] | (edit[2] << 8) | (edit[3] << 16);
    const std::int32_t value = static_cast<std::int16_t> (edit[4] | (edit[5] << 8));
    auto* bytes = reinterpret_cast<unsigned char*> (&scene);
    switch (edit[0] % 4)
    {
        case 0: bytes[where % sizeof (Scene)] ^= static_cast<unsigned char> (1u << (edit[4] % 8)); break;
        case 1: writeInt (scene, fields[where % fields.size()], kBoundaries[edit[4] % kBoundaries.size()]); break;
        case 2: writeInt (scene, fields[where % fields.size()], value); break;
        default: writeInt (scene, (where % (sizeof (Scene) / 4)) * 4, value); break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const auto fields = indexFields();
    const auto& bases = baseScenes();
    auto scene = std::make_unique<Scene> (bases[data[0] % bases.size()]);
    if (size >= 1 + sizeof (Scene))
        std::memcpy (scene.get(), data + 1, sizeof (Scene));
    else
        for (std::size_t at = 1; at + 6 <= size; at += 6)
            applyEdit (*scene, data + at, fields);
    (void) tarvelo::onenote::validateScene (*scene);
    return 0;
}
