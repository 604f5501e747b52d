/*
 * Checks a loaded view package against the view that names it and against the effects canvas. The
 * identity and crop come first, then the match between projected and packaged rotaries, and last
 * the rotary states, which proof packages skip. The state check is also used for the chassis, so
 * its callers supply the sentences.
 */
#include "skin/effects/DestinationViewChecks.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationViewTexts.h"
#include "skin/effects/EffectsDescriptorTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"

#include <cmath>
#include <set>

namespace tarvelo::skin::native
{
namespace
{
constexpr const char* kViewFamily = "silver-console";
constexpr const char* kRotaryRefPrefix = "KN-";
constexpr std::size_t kProductionStates = 129;
constexpr double kStateTolerance = 0.000001;

void checkIdentityAndCrop (const EffectsSkinPackage::DestinationView& view, const Package& viewPackage, const EffectsSkinPackage& effects)
{
    throwUnless (viewPackage.id.startsWith (kViewFamily) && viewPackage.sourceSceneSha256 == view.sourceSceneSha256, fxText::kViewIdentity);
    throwUnless (liesInside (view.rasterOriginX, view.rasterOriginY, viewPackage.canvasWidth, viewPackage.canvasHeight, effects.canvasWidth,
                             effects.canvasHeight),
                 fxText::kCropEscapes);
}

bool sameTexts (const juce::Array<juce::var>& projected, const juce::StringArray& bound)
{
    // Order counts as well as content: the same parameter ids in another order are a difference.
    if (projected.size() != bound.size())
        return false;
    for (int i = 0; i < projected.size(); ++i)
        if (! projected[i].isString() || projected[i].toString() != bound[i])
            return false;
    return true;
}

// The distinct identities of the projection's "KN-" controls, each bound as the package's control.
std::set<juce::String> projectedRotaries (const juce::var& projection, const Package& viewPackage)
{
    // Being a set, it counts a control listed twice once, so a repeat cannot make up for a missing
    // rotary.
    std::set<juce::String> identities;
    if (const auto* controls = projection["controls"].getArray())
        for (const auto& control : *controls)
        {
            if (! control["ref"].toString().startsWith (kRotaryRefPrefix))
                continue;
            const auto id = control["sourceId"].toString();
            identities.insert (id);
            // A projected rotary must exist in the package under the same id before its parameters
            // are compared.
            const auto* rotary = viewPackage.findControl (id);
            const auto* parameters = control["parameterIds"].getArray();
            throwUnless (rotary != nullptr && parameters != nullptr, fxText::kRotaryContractMissing);
            throwUnless (sameTexts (*parameters, rotary->parameterIds), fxText::kRotaryBindingDiffers);
        }
    return identities;
}

void checkRotaryContract (const juce::var& projection, const Package& viewPackage, std::size_t rotaries)
{
    throwUnless (viewPackage.controls.size() == rotaries, fxText::kViewRotaryCoverage);
    // A copy that is used up below: each packaged control removes its own id. With equal counts,
    // that proves both sides hold the same ids, and a packaged id occurring twice fails on its
    // second erase.
    auto identities = projectedRotaries (projection, viewPackage);
    throwUnless (identities.size() == rotaries, fxText::kProjectionRotaryCoverage);
    for (const auto& control : viewPackage.controls)
        throwUnless (identities.erase (control.id) == 1, fxText::kRotaryUnmatched);
}
} // namespace

void checkDestinationView (const EffectsSkinPackage::DestinationView& view, const Package& viewPackage, std::size_t engine,
                           const EffectsSkinPackage& effects)
{
    checkIdentityAndCrop (view, viewPackage, effects);
    // engine indexes the table of rotary counts, so it must be a valid engine slot.
    checkRotaryContract (view.projection, viewPackage, kPedalRotaryCounts[engine]);
    if (! effects.proofOnly)
        checkRotaryStates (viewPackage, fxText::kProductionStates, fxText::kStateContract);
}

void checkRotaryStates (const Package& package, const char* countMessage, const char* contractMessage)
{
    for (const auto& control : package.controls)
    {
        // The count is settled first, because the loop below indexes the frames without a bounds
        // test.
        throwUnless (control.frames.size() == kProductionStates, countMessage);
        // States are spaced evenly from 0 to 1 in 128 steps: state 64 must be 0.5 and state 128
        // must be 1, within the tolerance.
        for (std::size_t i = 0; i < kProductionStates; ++i)
            throwUnless (std::abs (double (control.frames[i].value) - double (i) / double (kProductionStates - 1)) < kStateTolerance,
                         contractMessage);
    }
}
} // namespace tarvelo::skin::native
