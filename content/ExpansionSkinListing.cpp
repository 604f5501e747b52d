/*
 * Gathers the skins offered under a library base and decides whether a new id may be installed.
 * Listing feeds the bank folders' skins and then the installed items into one SkinListing, so an
 * installed skin is judged against the bank skins already there; result() finally drops the
 * conflicting ids and sorts by name. Listing leaves out a skin that cannot be read and goes on,
 * whereas the install check throws to refuse.
 */
#include "content/ExpansionSkinListing.h"

#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "content/InstalledInventory.h"
#include "content/OrdinaryFiles.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

namespace tarvelo::skin
{
namespace
{
[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}

// The bank folders directly under the base, links and names beginning "." left out; nullopt when
// the scan meets more entries than the limit. Files are not entries of this folder scan.
std::optional<std::vector<juce::File>> scanBankFolders (const juce::File& libraryBase)
{
    std::vector<juce::File> folders;
    int entries = 0;
    for (const auto& listed : state::listFolderEntries (libraryBase))
    {
        const auto& entry = listed.file;
        // Skipped before counting, so loose files do not use up the limit; links and folders whose
        // names begin with "." do, although they are not returned.
        if (! listed.hasUtf8Name() || state::isOrdinaryFile (entry))
            continue;
        if (++entries > kMaxLibraryBaseEntries)
            return std::nullopt;
        if (! entry.isSymbolicLink() && entry.isDirectory() && ! entry.getFileName().startsWithChar ('.'))
            folders.push_back (entry);
    }
    return folders;
}

bool needsNewerProduct (const ExpansionSkin& skin)
{
    // A minimum equal to the product's own version is accepted.
    return skin.minimumProductVersion > state::kProductVersion;
}

// Both manifests carry a boolean "proofOnly", and a proof skin is offered only with the switch.
bool passesProofTest (const ExpansionSkin& skin, bool allowProof)
{
    for (const auto* path : { &skin.main, &skin.effects })
    {
        // An absent "proofOnly" is void, not a boolean, so the skin is withheld even with the
        // switch on. An unreadable manifest throws, which the guarded callers turn into leaving
        // the skin out.
        const auto proofOnly = readSkinMetadataJson (skin.folder.getChildFile (*path), kMaxSkinManifestBytes)["proofOnly"];
        if (! proofOnly.isBool() || (bool (proofOnly) && ! allowProof))
            return false;
    }
    return true;
}

bool isOffered (const ExpansionSkin& skin, bool allowProof)
{
    // The version is tested first, which spares reading two manifests for a skin that cannot be
    // offered anyway.
    return ! needsNewerProduct (skin) && passesProofTest (skin, allowProof);
}

bool isBankSkin (const ExpansionSkin& skin)
{
    return skin.folder.getFileName() == kBankSkinFolderName;
}

// Runs the step and discards any failure in it.
void guarded (const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (const std::exception&)
    {
    }
}

class SkinListing
{
public:
    explicit SkinListing (bool allowProofSwitch) : allowProof (allowProofSwitch) {}

    void addBankSkin (const juce::File& bankFolder)
    {
        auto skin = readExpansionSkin (bankFolder.getChildFile (kBankSkinFolderName));
        if (! isOffered (skin, allowProof))
            return;
        // Two banks with one id conflict whatever their versions. The first stays in the list for
        // now, so that later skins with this id are still recognised.
        if (find (skin.id) != skins.end())
            conflicts.insert (skin.id);
        else
            append (std::move (skin));
    }

    void addInstalledSkin (const state::ContentLibrary::Item& item)
    {
        auto skin = readExpansionSkin (item.file);
        // A descriptor that differs from the one recorded in the inventory is passed over and
        // cannot cause a conflict.
        if (skin.packageSha256 != item.sha256 || ! isOffered (skin, allowProof))
            return;
        // Identical descriptors count as one skin. Between installed skins the higher version
        // wins: 3 replaces 2, and 2 arriving after 3 is ignored, but two different descriptors of
        // version 2 conflict. A bank skin is not replaced, so a different descriptor with its id
        // conflicts at whatever version.
        const auto earlier = find (skin.id);
        if (earlier == skins.end())
            append (std::move (skin));
        else if (earlier->packageSha256 == skin.packageSha256)
            return;
        else if (skin.version > earlier->version && ! isBankSkin (*earlier))
            *earlier = std::move (skin);
        else if (skin.version == earlier->version || isBankSkin (*earlier))
            conflicts.insert (skin.id);
    }

    std::vector<ExpansionSkin> result()
    {
        // Removal waits until all skins have been added. An id once marked stays out, even if a
        // newer version replaced the entry afterwards.
        skins.erase (std::remove_if (skins.begin(), skins.end(),
                                     [this] (const ExpansionSkin& s) { return conflicts.count (s.id) > 0; }),
                     skins.end());
        std::sort (skins.begin(), skins.end(), [] (const ExpansionSkin& a, const ExpansionSkin& b) {
            return a.name < b.name; // code-point order, case-sensitive
        });
        // Moves the member out, so call this once, after the last skin has been added.
        return std::move (skins);
    }

private:
    std::vector<ExpansionSkin>::iterator find (const juce::String& id)
    {
        return std::find_if (skins.begin(), skins.end(), [&] (const ExpansionSkin& s) { return s.id == id; });
    }

    void append (ExpansionSkin skin)
    {
        // Skins beyond the limit are dropped without an error, so those added first are kept.
        // Entries that result() later removes as conflicts also take up room.
        if (int (skins.size()) < kMaxListedSkins)
            skins.push_back (std::move (skin));
    }

    const bool allowProof;
    std::vector<ExpansionSkin> skins;
    std::set<juce::String> conflicts;
};

// Counts skins towards the install limit and refuses the id when it is already there.
class InstallCount
{
public:
    explicit InstallCount (const juce::String& newId) : id (newId) {}

    void add (const juce::String& existingId)
    {
        if (existingId == id)
            fail (skinText::kAlreadyInstalled);
        // Counts the existing skins and fails as soon as they reach the limit, which leaves room
        // for the new one: with a limit of 10, nine existing skins pass and the tenth refuses.
        if (++count >= kMaxListedSkins)
            fail (skinText::kSkinLimitReached);
    }

private:
    const juce::String id;
    int count = 0;
};

// The id of the bank folder's skin descriptor, or nullopt when there is none or it is invalid.
std::optional<juce::String> bankSkinId (const juce::File& bankFolder)
{
    const auto skinFolder = bankFolder.getChildFile (kBankSkinFolderName);
    const auto descriptor = skinFolder.getChildFile (kSkinDescriptorFileName);
    if (! isSafeContainedFile (descriptor, skinFolder))
        return std::nullopt;
    try
    {
        // The resources are not looked at, so a skin with missing artwork still occupies its id.
        // An invalid descriptor neither counts nor blocks.
        return parseExpansionSkinPackage (readSkinMetadataJson (descriptor, kMaxSkinDescriptorBytes)).id;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}
} // namespace

std::vector<ExpansionSkin> listExpansionSkins (const juce::File& libraryBase, bool allowProof)
{
    if (libraryBase.isSymbolicLink())
        return {};
    const auto bankFolders = scanBankFolders (libraryBase);
    // Too many entries empties the whole list, installed skins included.
    if (! bankFolders)
        return {};

    SkinListing listing (allowProof);
    for (const auto& folder : *bankFolders)
        guarded ([&] { listing.addBankSkin (folder); });
    // The outer guard keeps the bank skins listed when the inventory cannot be loaded; the inner
    // one keeps a single bad item from ending the loop.
    guarded ([&] {
        for (const auto& item : state::loadInstalledInventory (libraryBase))
            if (item.isKind (state::ContentKind::skins))
                guarded ([&] { listing.addInstalledSkin (item); });
    });
    return listing.result();
}

void checkExpansionSkinInstallable (const juce::File& libraryBase, const juce::String& id)
{
    if (! isValidExpansionSkinId (id))
        fail (skinText::kInvalidId);

    InstallCount count (id);
    // Not guarded, unlike the listing: an exception from loading the inventory reaches the caller,
    // so the install is not approved on incomplete knowledge.
    for (const auto& item : state::loadInstalledInventory (libraryBase))
        if (item.isKind (state::ContentKind::skins))
            count.add (item.id);

    const auto bankFolders = scanBankFolders (libraryBase);
    if (! bankFolders)
        fail (skinText::kTooManyUserFolders);
    // Skins are counted by id without asking whether they are offered, so one that needs a newer
    // product still blocks its id.
    for (const auto& folder : *bankFolders)
        if (const auto bankId = bankSkinId (folder))
            count.add (*bankId);
}
} // namespace tarvelo::skin
