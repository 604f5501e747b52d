/*
 * Formats a progress report by matching the stage text against stages built from the known kind
 * names, which decides whether the numbers read as counts or as byte sizes.
 */
#include "editor/content/ContentProgressText.h"

#include "content/ContentKindNames.h"
#include "content/integrity/ContentTexts.h"
#include "editor/content/ContentImportTexts.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
// The descriptor lists whose checks count items rather than bytes.
bool isItemStage (const juce::String& stage)
{
    return std::any_of (state::kContentKindNames.begin(), state::kContentKindNames.end(),
                        [&stage] (const auto& named)
                        {
                            // Skins are excluded, so their stage falls through to the byte
                            // wording.
                            return named.second != state::ContentKind::skins
                                && stage == state::contentText::checkingListStage (named.first);
                        });
}
} // namespace

juce::String contentProgressText (const juce::String& stage, juce::int64 done, juce::int64 total)
{
    // This return also keeps the percentage below from dividing by zero.
    if (total <= 0)
        return stage + importtext::kEllipsis;
    if (isItemStage (stage))
    {
        const auto shown = stage == importtext::kOneShotStage ? juce::String (importtext::kOneShotStageShown) : stage;
        return shown + ": " + juce::String (done) + " of " + juce::String (total);
    }
    // Converted to double before multiplying, so large byte counts cannot overflow; 512 of 2048
    // gives 25.
    const auto percent = juce::roundToInt (double (done) * 100.0 / double (total));
    return stage + ": " + juce::File::descriptionOfSizeInBytes (done) + " of " + juce::File::descriptionOfSizeInBytes (total)
         + " (" + juce::String (percent) + "%)";
}
} // namespace tarvelo::ui
