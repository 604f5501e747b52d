/*
 * Cleans the fields typed for a preset and checks them. Saving goes through trimmedDetails and
 * then savedDetailsProblem, which names the first fault; editing has a plain yes or no rule.
 */
#include "presets/PresetSaveRules.h"

#include "presets/PresetCategories.h"
#include "presets/PresetDocument.h"
#include "presets/format/PresetFolderName.h"
#include "presets/PresetSaveTexts.h"

namespace tarvelo::state
{
PresetDetails trimmedDetails (const juce::String& name, const juce::String& category, const juce::String& bank,
                              const juce::String& author, const juce::String& comment)
{
    // The comment keeps its surrounding blanks and line breaks, and they count towards its length
    // limit.
    return { name.trim(), category.trim().toUpperCase(), bank.trim(), author.trim(), comment };
}

// Expects trimmed details: a name of blanks counts as missing only once it is empty. The order of
// the checks decides which sentence the user sees.
const char* savedDetailsProblem (const PresetDetails& details, bool bankGiven)
{
    namespace texts = presetSaveTexts;
    const auto& name = details.name;
    if (name.isEmpty())
        return texts::kNoName;
    if (name.length() > kMaxPresetNameLength)
        return texts::kNameTooLong;
    // createLegalFileName drops or shortens what it does not accept, so any difference means the
    // name could not be used as it stands.
    if (name.startsWithChar ('.') || juce::File::createLegalFileName (name) != name)
        return texts::kNameNotAFileName;
    if (! isValidPresetFolderName (details.category) || details.category == kBankWordCategory)
        return texts::kBadCategory;
    // An empty bank is fine if none was given; the preset is then stored without a bank folder.
    if (bankGiven && ! isValidPresetFolderName (details.bank))
        return texts::kBadBank;
    if (details.comment.length() > kMaxPresetCommentLength)
        return texts::kDescriptionTooLong;
    if (details.author.length() > kMaxPresetAuthorLength)
        return texts::kAuthorTooLong;
    return nullptr;
}

// The bank is checked unconditionally here, unlike in saving, and the name must pass the folder
// name rule too.
bool areValidEditedDetails (const PresetDetails& details)
{
    return isValidPresetFolderName (details.name) && isValidPresetFolderName (details.category)
        && isValidPresetFolderName (details.bank) && details.author.length() <= kMaxPresetAuthorLength
        && details.comment.length() <= kMaxPresetCommentLength;
}
} // namespace tarvelo::state
