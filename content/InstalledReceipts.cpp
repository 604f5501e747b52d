/*
 * Reads the receipt of each package folder in the content root and returns the packages sorted by
 * receipt time. Each child passes from readInstalledReceipts through readPresentPackage to
 * readPackage, and a std::runtime_error on that way decides its fate: a folder that has vanished
 * is dropped, a failing receipt is noted or ends the read. The time travels beside the package
 * only until the sort is done.
 */
#include "content/InstalledReceipts.h"

#include "content/ContentDescriptor.h"
#include "content/ContentIds.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/DescriptorFields.h"
#include "content/InstallReceipt.h"
#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/FileTimes.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

} // namespace

bool isValidReceipt (const juce::var& receipt)
{
    // An empty array passes, but a missing "items" must not: size() gives 0 for a value that is no
    // array, so the limit alone would let it through and isArray is asked too.
    const auto& items = receipt["items"];
    return receipt["format"].isString() && receipt["format"].toString() == kReceiptFormat
        && integerField (receipt, "version") == juce::int64 (kReceiptVersion)
        && isValidContentId (textField (receipt, "id")) && isValidContentId (textField (receipt, "packageVersion"))
        && isSha256Digest (textField (receipt, "digest")) && items.isArray() && items.size() <= kMaxReceiptItems;
}

namespace
{
// Keeps the time read once per package, so the sort compares fixed values and does not go back to
// the file system.
struct DatedPackage
{
    InstalledPackage package;
    std::int64_t receiptTimeNs = 0;
};

DatedPackage readPackage (const juce::File& folder)
{
    const auto receiptFile = folder.getChildFile (kReceiptFileName);
    auto receipt = readContentDescriptor (receiptFile);
    if (! isValidReceipt (receipt))
        fail (contentText::kInvalidReceipt);
    return { { folder, std::move (receipt) }, platform::modificationTimeNanoseconds (receiptFile) };
}

// A package folder moved aside (retired) between the listing and its read is no longer there.
bool isGone (const juce::File& folder)
{
    return ! folder.exists() && ! folder.isSymbolicLink();
}

std::optional<DatedPackage> readPresentPackage (const juce::File& folder)
{
    // Reads first and asks whether the folder is there only after a failure, because an answer
    // obtained beforehand could be out of date when the receipt is opened.
    try
    {
        return readPackage (folder);
    }
    catch (const std::runtime_error&)
    {
        if (isGone (folder))
            return std::nullopt;
        throw;
    }
}

void sortNewestFirst (std::vector<DatedPackage>& packages)
{
    std::sort (packages.begin(), packages.end(), [] (const DatedPackage& a, const DatedPackage& b) {
        if (a.receiptTimeNs != b.receiptTimeNs)
            return a.receiptTimeNs > b.receiptTimeNs;
        // Names within one folder differ, so this leaves no ties and the order is the same on each
        // read.
        return a.package.folder.getFileName() < b.package.folder.getFileName();
    });
}
} // namespace

std::vector<InstalledPackage> readInstalledReceipts (const juce::File& libraryBase, PackageFailures* failures)
{
    const auto root = contentLibraryRoot (libraryBase);
    // A dangling link does not exist for the framework but is still an entry, so it goes on to the
    // folder test and fails there instead of counting as an empty library.
    if (! root.exists() && ! root.isSymbolicLink())
        return {};
    if (! isOrdinaryFolder (root))
        fail (contentText::kInstalledRootInvalid);

    std::vector<DatedPackage> dated;
    for (const auto& entry : listFolderEntries (root))
    {
        // Tested before the name's encoding, so a hidden entry with an undecodable name does not
        // fail the read. The shown path is used because such an entry has no file.
        if (juce::File (entry.shownPath).getFileName().startsWithChar ('.'))
            continue;
        if (! entry.hasUtf8Name())
            fail (contentText::kInventoryInvalid);
        const auto& child = entry.file;
        // The limit counts the packages read so far, not the children: after 256 of them the next
        // child still present fails the read, while packages noted as failures take no place.
        if (! isOrdinaryFolder (child) || int (dated.size()) >= kMaxInstalledPackages)
        {
            if (isGone (child))
                continue;
            fail (contentText::kInventoryInvalid);
        }
        try
        {
            if (auto package = readPresentPackage (child))
                dated.push_back (std::move (*package));
        }
        catch (const std::runtime_error& failure)
        {
            if (failures == nullptr)
                throw;
            failures->push_back ({ child, juce::String::fromUTF8 (failure.what()) });
        }
    }
    sortNewestFirst (dated);

    std::vector<InstalledPackage> packages;
    for (auto& entry : dated)
        packages.push_back (std::move (entry.package));
    return packages;
}
} // namespace tarvelo::state
