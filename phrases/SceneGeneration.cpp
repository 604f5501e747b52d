/*
 * Turns a request into a finished scene or throws. The category is checked first, then the
 * generator picked by version fills a blank scene on the heap, a requested category replaces the
 * generator's own, and validateScene decides whether the result is returned.
 */
#include "phrases/SceneGeneration.h"

#include "phrases/EightBarGenerators.h"
#include "phrases/FourBarGenerators.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/SceneValidation.h"

#include <memory>
#include <stdexcept>

namespace tarvelo::onenote
{
namespace
{
void runGenerator (Scene& scene, const SceneRequest& request)
{
    switch (request.generatorVersion)
    {
        case 9: generateSceneV9 (scene, request, arpVariant (request.seed)); return;
        case 10: generateSceneV10 (scene, request); return;
        case 11: generateSceneV11 (scene, request); return;
        case 12: generateSceneV12 (scene, request); return;
        case 13: generateSceneV13 (scene, request); return;
        case 15: generateSceneV15 (scene, request); return;
        default: throw std::runtime_error (texts::kUnsupportedGeneratorVersion);
    }
}
} // namespace

Scene generateScene (const SceneRequest& request)
{
    if (request.category < -1 || request.category > 5)
        throw std::runtime_error (texts::kUnsupportedCategory);
    auto scene = std::make_unique<Scene>();
    runGenerator (*scene, request);
    // Must come before validation, which judges the category too: version 9 with category 3 gets a
    // violation and throws below.
    if (request.category >= 0)
        scene->category = request.category;
    const auto violations = validateScene (*scene);
    if (! violations.empty())
        throw std::runtime_error (violations.front());
    return *scene;
}
} // namespace tarvelo::onenote
