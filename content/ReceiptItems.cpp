/*
 * Turns the "items" array of a receipt into catalogue items and refuses the whole receipt at the
 * first bad entry. The factory question is settled once per receipt and the answer handed to each
 * readItem call. Within an entry the text fields are checked first and the disk last, so a file is
 * looked up only under a path that has passed validation.
 */
#include "content/ReceiptItems.h"

#include "content/ContentIds.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/DescriptorFields.h"
#include "content/FactoryDigests.h"
#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// Accepts one exact kind. An empty optional equals none of them, and neither does a combination
// such as 12 (4 and 8 together), so a caller may dereference the value after a true result.
bool isKnownKind (std::optional<juce::int64> kind)
{
    for (auto k : { ContentKind::presets, ContentKind::skins, ContentKind::oneShots, ContentKind::wavetables })
        if (kind == juce::int64 (k))
            return true;
    return false;
}

bool isFactoryReceipt (const juce::var& receipt)
{
    // The pin must have the form of a digest before it is compared, so with a malformed pin no
    // receipt counts as factory.
    const auto pinned = pinnedFactoryDigests().packageSha256;
    return textField (receipt, "id") == kFactoryPackageId && isSha256Digest (pinned)
        && textField (receipt, "digest") == pinned;
}

// A skin is a folder, any other item a file; either lies below the folder with no link on the way.
bool isOrdinaryResource (const ContentLibrary::Item& item, const juce::File& folder)
{
    // Needs item.kind and item.file to be set. The link test comes first because the later checks
    // would otherwise be asked about a link's target.
    if (item.file.isSymbolicLink())
        return false;
    return item.isKind (ContentKind::skins) ? isOrdinaryFolderInside (item.file, folder)
                                            : isOrdinaryFileInside (item.file, folder);
}

ContentLibrary::Item readItem (const juce::var& entry, const juce::File& folder, bool factory)
{
    ContentLibrary::Item item;
    const auto kind = integerField (entry, "kind");
    if (! isKnownKind (kind))
        fail (contentText::kInvalidItemKind);
    item.kind = int (*kind);

    item.id = textField (entry, "id");
    item.name = textField (entry, "name");
    item.sha256 = textField (entry, "sha256");
    const auto path = textField (entry, "path");
    // Must stay ahead of getChildFile, which follows ".." and takes an absolute path as it is, and
    // so could leave the folder.
    validateContentPath (path);
    checkItemIdentity (item.id, item.name);
    if (! isSha256Digest (item.sha256))
        fail (contentText::kInvalidItemIdentity);

    item.factory = factory;
    item.comment = textField (entry, "comment");
    item.file = folder.getChildFile (path);
    item.bank = textField (entry, "bank");
    item.category = textField (entry, "category");
    item.author = textField (entry, "author");
    // -1 is the fallback and is accepted beside 0 to 127. An empty result fails the check below,
    // which is what permits the dereferences after it. The size may be 0 and may equal
    // kMaxItemBytes; one byte more is refused.
    const auto rootNote = integerField (entry, "rootNote", -1);
    const auto bytes = integerField (entry, "bytes", 0);
    if (! rootNote || *rootNote < -1 || *rootNote > 127 || ! bytes || *bytes < 0 || *bytes > kMaxItemBytes)
        fail (contentText::kInvalidAudioMetadata);
    item.rootNote = int (*rootNote);
    item.bytes = *bytes;

    if (! isOrdinaryResource (item, folder))
        fail (contentText::kInstalledResourceMissing);
    return item;
}
} // namespace

void checkItemIdentity (const juce::String& id, const juce::String& name)
{
    if (! isValidContentId (id) || ! isValidDisplayName (name))
        fail (contentText::kInvalidItemIdentity);
}

std::vector<ContentLibrary::Item> readReceiptItems (const juce::File& folder, const juce::var& receipt)
{
    std::vector<ContentLibrary::Item> items;
    const auto* entries = receipt["items"].getArray();
    if (entries == nullptr)
        return items;

    // The flag belongs to the receipt as a whole, so its items are either all factory or all not.
    const bool factory = isFactoryReceipt (receipt);
    for (const auto& entry : *entries)
        items.push_back (readItem (entry, folder, factory));
    return items;
}
} // namespace tarvelo::state
