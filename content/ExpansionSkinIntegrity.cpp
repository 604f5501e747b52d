/*
 * Checks that a skin's folder and its ledger match file for file, in a thorough and a cheaper way.
 * Both begin with walkSkinFolder, which strikes off each expected path as it is found: an extra
 * file fails at once, a path left over fails at the end. The audit then hashes the resources,
 * while the digest condenses the folder into one value that verificationKey joins with the other
 * inputs. Cancellation is polled between entries and between audited resources, not while a file
 * is being hashed.
 */
#include "content/ExpansionSkinIntegrity.h"

#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinFolders.h"
#include "content/FileIdentity.h"
#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tarvelo::skin
{
namespace
{
[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}

// Cancellation is thrown as the same exception type as a failed check, so only the message tells
// them apart.
void throwIfCancelled (const state::CancelCheck& cancel)
{
    if (state::cancelRequested (cancel))
        fail (skinText::kOperationCancelled);
}

std::set<juce::String> expectedSet (const ExpansionSkin& skin)
{
    // The descriptor does not appear in its own ledger, whose paths all begin with
    // "silver-console/", so it is added here; otherwise the walk would refuse it as unlisted.
    juce::StringArray paths { kSkinDescriptorFileName };
    for (const auto& resource : skin.resources)
        paths.add (resource.path);
    return makeStringSet (paths);
}

// Visits every entry below the skin folder, links refused, and hands each file that is in the
// expected set, with its relative path, to onFile; an unlisted file fails with `unlisted`.
void walkSkinFolder (const ExpansionSkin& skin, const state::CancelCheck& cancel, const char* unlisted,
                     const std::function<void (const juce::File&, const juce::String&)>& onFile)
{
    if (! state::isOrdinaryFolder (skin.folder))
        fail (skinText::kDirectoryUnavailable);

    auto expected = expectedSet (skin);
    int entries = 0;
    // Folders still to be visited are kept on a stack instead of recursing, so deep nesting does
    // not use up the call stack.
    std::vector<juce::File> pending { skin.folder };
    while (! pending.empty())
    {
        const auto folder = pending.back();
        pending.pop_back();
        for (const auto& listed : state::listFolderEntries (folder))
        {
            throwIfCancelled (cancel);
            // Folders count as well as files, so a tree of empty folders is bounded too.
            if (++entries > kMaxSkinFolderEntries)
                fail (skinText::kTooManyEntries);
            if (! listed.hasUtf8Name()) // no listed file has such a name
                fail (unlisted);
            const auto& entry = listed.file;
            // Must come before the folder test, because isDirectory follows a link and the walk
            // could then leave the skin folder.
            if (entry.isSymbolicLink())
                fail (skinText::kLinkedResource);
            if (entry.isDirectory())
            {
                pending.push_back (entry);
                continue;
            }
            // "/" is the only separator here: a backslash stays part of the name.
            const auto path = entry.getRelativePathFrom (skin.folder);
            // Erasing both looks the path up and marks it as found. Folders do not reach this
            // test, so an empty extra folder is tolerated.
            if (expected.erase (path) == 0)
                fail (unlisted);
            onFile (entry, path);
        }
    }
    if (! expected.empty())
        fail (skinText::kResourceMissing);
}

// The file's content digest; the stream's failure is reported as `readFailed`.
juce::String hashResource (const juce::File& file, const char* readFailed)
{
    platform::RegularFileInputStream stream (file);
    if (stream.failedToOpen())
        fail (skinText::kResourceUnreadable);
    try
    {
        auto digest = state::sha256HexOfStream (stream);
        // A read error can look like the end of the file; without this test the digest of a
        // partial read would be returned. The exception thrown here is caught just below and
        // thrown again with the same message.
        if (! stream.getStatus().wasOk())
            fail (readFailed);
        return digest;
    }
    catch (const std::runtime_error&)
    {
        fail (readFailed);
    }
}

void checkResource (const ExpansionSkin& skin, const state::FileLedgerEntry& resource)
{
    const auto file = skin.folder.getChildFile (resource.path);
    if (! isSafeContainedFile (file, skin.folder) || file.getSize() != resource.bytes)
        fail (skinText::kResourceSizeOrPathChanged);
    // The size is compared once more after hashing, to catch a file that changed length in the
    // meantime.
    if (hashResource (file, skinText::kResourceChecksumMismatch) != resource.sha256 || file.getSize() != resource.bytes)
        fail (skinText::kResourceChecksumMismatch);
}

// The seven identity values, each followed by ":", or the content digest where there are none.
juce::String fileLine (const juce::File& file)
{
    const auto identity = state::captureFileIdentity (file, false);
    if (! identity.valid)
        return hashResource (file, skinText::kResourceReadFailed);
    // The separator keeps neighbouring values apart: 1 and 23 give "1:23:", while 12 and 3 give
    // "12:3:".
    juce::String line;
    for (const auto value : identity.values)
        line << juce::String (value) << ":";
    return line;
}
} // namespace

std::set<juce::String> makeStringSet (const juce::StringArray& texts)
{
    return { texts.begin(), texts.end() };
}

void auditExpansionResources (const ExpansionSkin& skin, const state::CancelCheck& cancel)
{
    // The callback does nothing, as this pass only compares the inventory; the cheap walk comes
    // first so that a wrong set of files fails before hashing starts.
    walkSkinFolder (skin, cancel, skinText::kUnlistedResource, [] (const juce::File&, const juce::String&) {});
    for (const auto& resource : skin.resources)
    {
        throwIfCancelled (cancel);
        checkResource (skin, resource);
    }
}

juce::String expansionResourceDigest (const ExpansionSkin& skin, const state::CancelCheck& cancel)
{
    // The folder's full path takes part, so the same skin in another place has another digest.
    juce::StringArray lines { skin.folder.getFullPathName(), skin.packageSha256 };
    walkSkinFolder (skin, cancel, skinText::kInventoryChanged, [&] (const juce::File& file, const juce::String& path) {
        if (! isSafeContainedFile (file, skin.folder))
            fail (skinText::kInventoryChanged);
        lines.add (path + "\n" + fileLine (file));
    });

    const auto descriptor = skin.folder.getChildFile (kSkinDescriptorFileName);
    // Stays empty when the descriptor cannot be read, which then differs from the recorded digest
    // and is reported as a changed descriptor.
    juce::String descriptorDigest;
    try
    {
        descriptorDigest = state::sha256HexOfFile (descriptor);
    }
    catch (const std::runtime_error&)
    {
    }
    if (descriptorDigest != skin.packageSha256)
        fail (skinText::kDescriptorChanged);

    // The walk follows the order of the folder listing, so the lines are sorted to make the digest
    // independent of it.
    lines.sort (false); // code-point order, case-sensitive
    return state::sha256HexOfText (lines.joinIntoString ("\n\n"));
}

juce::String ExpansionSkin::verificationKey (const juce::File& root, bool allowProof, const state::CancelCheck& cancel) const
{
    return root.getFullPathName() + "\n" + (allowProof ? "1" : "0") + "\n" + id + "\n"
         + expansionResourceDigest (*this, cancel);
}
} // namespace tarvelo::skin
