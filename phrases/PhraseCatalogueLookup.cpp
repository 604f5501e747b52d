#include "phrases/PhraseCatalogueLookup.h"

#include "phrases/PhraseCatalogue.h"
#include "phrases/SceneGeneration.h"

#include <algorithm>

namespace tarvelo::onenote
{
bool isStoredIndex (std::int32_t index) noexcept
{
    return (index >= kFirstStoredIndex && index < kSecondGeneratedIndex) || index >= kSecondStoredIndex;
}

CatalogueEntry getCatalogueEntry (std::int32_t index)
{
    const auto i = std::clamp (index, 0, kCatalogueIndexCount - 1);
    return kPhraseCatalogue[static_cast<std::size_t> (i < kFirstStoredIndex ? i : i - kFirstStoredCount)];
}

std::unique_ptr<Scene> buildCatalogueScene (std::int32_t index, bool)
{
    const auto entry = getCatalogueEntry (index);
    auto scene = std::make_unique<Scene>();
    *scene = generateScene ({ entry.seed, entry.generatorVersion, entry.mood });
    return scene;
}
} // namespace tarvelo::onenote
