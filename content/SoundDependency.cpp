/*
 * Matches a preset's sound record to an item in a given list, checking the record's form before
 * the search so that a malformed record and a missing sound give different errors.
 */
#include "content/SoundDependency.h"

#include "content/ContentIds.h"
#include "content/ContentKindNames.h"
#include "content/integrity/ContentTexts.h"
#include "content/DescriptorFields.h"
#include "content/integrity/Sha256Digests.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
bool isSoundKind (int kind)
{
    return kind == int (ContentKind::oneShots) || kind == int (ContentKind::wavetables);
}
} // namespace

// The result refers into the list, so the list must outlive it and must not be resized meanwhile;
// do not pass a temporary.
ResolvedDependency resolveSoundDependency (const juce::var& record, const std::vector<ContentLibrary::Item>& available)
{
    const int kind = contentKindNamed (record["kind"].toString());
    const auto id = record["id"].toString();
    const auto sha256 = record["sha256"].toString();
    const auto lane = integerField (record, "lane");
    if (! isSoundKind (kind) || ! isValidContentId (id) || ! isSha256Digest (sha256) || ! lane.has_value() || *lane < 0
        || *lane > 2)
        throw std::runtime_error (contentText::invalidSoundDependency().toStdString());

    for (const auto& item : available)
        if (item.kind == kind && item.id == id && item.sha256 == sha256)
            return { item, int (*lane) };
    throw std::runtime_error (contentText::missingSoundAsset (id).toStdString());
}
} // namespace tarvelo::state
