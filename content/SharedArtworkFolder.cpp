/*
 * Checks a content-addressed artwork folder along a chain of digests. The parent's name vouches
 * for the bytes of inventory.json, and the inventory vouches for the size and digest of the .json
 * files it lists. Each link is checked before the next is used, and an error on the way counts as
 * a mismatch.
 */
#include "content/SharedArtworkFolder.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"

namespace tarvelo::skin
{
namespace
{
constexpr juce::int64 kMaxInventoryBytes = 4 * 1024 * 1024;
constexpr juce::int64 kMaxListedBytes = 8 * 1024 * 1024;

bool isDigestName (const juce::String& name)
{
    return name.length() == 64 && name.containsOnly ("0123456789abcdef");
}

bool listedFileMatches (const juce::File& folder, const juce::String& name, const juce::var& entry)
{
    // Inventory names may lead into subfolders but not out of the folder: "a/b.json" passes,
    // "../b.json" and names with a backslash do not.
    if (juce::File::isAbsolutePath (name) || name.contains ("..") || name.containsChar ('\\'))
        return false;
    const auto file = folder.getChildFile (name);
    if (! file.isAChildOf (folder) || file.isSymbolicLink() || ! file.existsAsFile())
        return false;
    const auto bytes = entry.getProperty ("bytes", {});
    const auto size = file.getSize();
    // The size is compared as an integer and as a double, because the conversion cuts off
    // fractions: 1200.5 would pass as 1200 in the first test and fails in the second. A number in
    // quotes is refused by its type. The limit is applied before the file is hashed.
    if (! (bytes.isInt() || bytes.isInt64() || bytes.isDouble()) || size != juce::int64 (bytes) || double (bytes) != double (size)
        || size > kMaxListedBytes)
        return false;
    platform::RegularFileInputStream stream (file);
    return stream.openedOk() && state::sha256HexOfStream (stream) == entry.getProperty ("sha256", {}).toString();
}

bool inventoryMatches (const juce::File& folder, const juce::File& parent)
{
    const auto inventory = parent.getChildFile ("inventory.json");
    const auto size = inventory.getSize();
    if (! inventory.existsAsFile() || size < 1 || size > kMaxInventoryBytes)
        return false;
    const auto read = platform::readRegularFile (inventory, std::size_t (kMaxInventoryBytes));
    // A length other than the size seen above means the file changed in between, so it is refused.
    if (read.failure != platform::RegularFileFailure::none || juce::int64 (read.bytes.getSize()) != size)
        return false;
    const auto& text = read.bytes;
    // Comes before parsing, so JSON that does not belong to the folder name is never interpreted.
    if (state::sha256HexOfMemoryBlock (text) != parent.getFileName())
        return false;

    const auto document = juce::JSON::parse (text.toString());
    auto* files = document.getProperty ("files", {}).getDynamicObject();
    if (document.getProperty ("schema", {}).toString() != "quorvane-shared-artwork-inventory/v1" || ! document["schema"].isString()
        || files == nullptr || files->getProperties().isEmpty())
        return false;
    for (const auto& entry : files->getProperties())
    {
        const auto name = entry.name.toString();
        // Names without the .json ending are passed over without a look at their files. One listed
        // .json file that is missing or differs fails the whole folder.
        if (name.endsWith (".json") && ! listedFileMatches (folder, name, entry.value))
            return false;
    }
    return true;
}
} // namespace

bool verifySharedArtworkFolder (const juce::File& folder)
{
    try
    {
        const auto parent = folder.getParentDirectory();
        return ! isDigestName (parent.getFileName()) || inventoryMatches (folder, parent);
    }
    catch (...)
    {
        return false;
    }
}
} // namespace tarvelo::skin
