/*
 * Turns an unpacked package folder into plan items while proving that the package holds exactly
 * the files it lists. Identity is read first, then the ledger with a hash of each file, then the
 * folder is compared with the ledger, and only then are the content lists turned into items. Later
 * steps test their paths against the ledger set filled early, and a second set records which of
 * those paths an item used, so files that belong to no item are refused at the end.
 */
#include "content/import/LibraryDescriptor.h"

#include "content/ContentDescriptor.h"
#include "content/ContentFolderScan.h"
#include "content/ContentIds.h"
#include "content/ContentKindNames.h"
#include "content/ContentPaths.h"
#include "content/ContentProgress.h"
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinFolders.h"
#include "content/MinimumProductVersion.h"
#include "content/import/PackageAudioItem.h"
#include "content/import/PresetItem.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"

#include <set>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr int kMaxRootNote = 127;

[[noreturn]] void fail (const juce::String& sentence)
{
    throw std::runtime_error (sentence.toStdString());
}

// Tells an absent key from one whose value is null: a list given as null counts as present and
// then fails in readList().
bool hasKey (const juce::var& object, const juce::Identifier& key)
{
    const auto* fields = object.getDynamicObject();
    return fields != nullptr && fields->hasProperty (key);
}

bool isArrayOfSize (const juce::var& value, int least, int most)
{
    const auto* array = value.getArray();
    return array != nullptr && array->size() >= least && array->size() <= most;
}

class LibraryReader
{
public:
    LibraryReader (const SkinContext& skinContext, const juce::File& packageRoot)
        : context (skinContext), plan (*skinContext.plan), root (packageRoot),
          descriptorFile (packageRoot.getChildFile (kLibraryDescriptorName))
    {
    }

    void run()
    {
        throwIfImportCancelled (context.cancel);
        const auto descriptor = readContentDescriptor (descriptorFile);
        readIdentity (descriptor);
        readLedger (descriptor["files"]);
        checkFolderAgainstLedger();
        for (const auto& [key, kind] : kContentKindNames)
            if (hasKey (descriptor, key))
                readList (key, int (kind), descriptor[key]);
        // Paths enter usedPaths only after being found in the ledger, so equal sizes mean equal
        // sets. With 5 ledger files and 4 used, one file belongs to no item and the package is
        // refused.
        if (usedPaths.size() != ledger.size())
            fail (contentText::kUnusedLedgerFiles);
    }

private:
    void readIdentity (const juce::var& descriptor)
    {
        const auto& version = descriptor["version"];
        if (descriptor["format"].toString() != "QUORVANE content library" || ! platform::isJsonInteger (version)
            || juce::int64 (version) != 1)
            fail (contentText::kUnsupportedLibraryFormat);

        const auto id = descriptor["id"].toString();
        const auto packageVersion = descriptor["packageVersion"].toString();
        const auto name = descriptor["name"].toString();
        if (! isValidContentId (id) || ! isValidContentId (packageVersion) || ! isValidDisplayName (name))
            fail (contentText::kInvalidPackageIdentity);
        plan.id = id;
        plan.packageVersion = packageVersion;
        plan.name = name;

        // Without this key no minimum applies; a minimum equal to kProductVersion is accepted.
        if (hasKey (descriptor, "minimumProductVersion"))
        {
            VersionTriple minimum {};
            if (! parseMinimumProductVersion (descriptor["minimumProductVersion"].toString(), minimum))
                fail (contentText::kInvalidMinimumVersion);
            if (minimum > kProductVersion)
                fail (contentText::kNeedsNewerProduct);
        }
    }

    void readLedger (const juce::var& files)
    {
        if (! isArrayOfSize (files, 1, kMaxLedgerEntries))
            fail (contentText::kUnboundedLedger);
        beginProgressStage (contentText::kStageCheckingChecksums, 0);
        // "Kick.wav" and "kick.wav" would be one file on a case-insensitive disk, so the second
        // spelling is refused even though the ledger itself compares exact text.
        std::set<juce::String> lowerCasePaths;
        for (const auto& entry : *files.getArray())
        {
            throwIfImportCancelled (context.cancel);
            const auto path = entry["path"].toString();
            validateContentPath (path);
            const auto sha256 = entry["sha256"].toString();
            const auto& bytes = entry["bytes"];
            if (path == kLibraryDescriptorName || ! isSha256Digest (sha256) || ! platform::isJsonInteger (bytes)
                || ledger.count (path) != 0 || ! lowerCasePaths.insert (path.toLowerCase()).second)
                fail (contentText::kInvalidLedgerEntry);
            ledger.insert (path);
            checkLedgerFile (path, sha256, juce::int64 (bytes));
        }
    }

    void checkLedgerFile (const juce::String& path, const juce::String& sha256, juce::int64 bytes) const
    {
        const auto file = root.getChildFile (path);
        // The cheap size test runs before the hash, so a file of the wrong length is not read
        // through.
        if (! skin::isSafeContainedFile (file, root) || file.getSize() != bytes || sha256HexOfContentFile (file) != sha256)
            fail (contentText::kMissingLibraryFile + path);
    }

    void checkFolderAgainstLedger() const
    {
        const auto files = scanContentFolder (root);
        // The extra one is "library.json", which readLedger() refuses as an entry: a ledger of 3
        // files needs 4 in the folder.
        if (files.size() != ledger.size() + 1)
            fail (contentText::kUnlistedOrMissingFiles);
        for (const auto& file : files)
            if (file != descriptorFile && ledger.count (portableRelativePath (file, root)) == 0)
                fail (contentText::kUnlistedFile);
    }

    void readList (const juce::String& key, int kind, const juce::var& list)
    {
        if (! isArrayOfSize (list, 0, kMaxListEntries))
            fail (contentText::kInvalidContentList);
        // Skins neither open a counted stage nor advance one; both tests must stay in step, or
        // progress would count past its total.
        const bool skins = kind == int (ContentKind::skins);
        if (! skins && list.size() > 0)
            beginProgressStage (contentText::checkingListStage (key), list.size());
        for (const auto& entry : *list.getArray())
        {
            throwIfImportCancelled (context.cancel);
            readEntry (key, kind, entry);
            if (! skins)
                advanceProgress (1);
        }
    }

    void readEntry (const juce::String& key, int kind, const juce::var& entry)
    {
        ContentLibrary::Item item;
        item.id = entry["id"].toString();
        item.name = entry["name"].toString();
        const auto path = entry["path"].toString();
        validateContentPath (path);
        // The list key is part of the identity: one id may appear in two different lists, but not
        // twice in the same list.
        if (! isValidContentId (item.id) || ! isValidDisplayName (item.name)
            || ! identities.insert (key + ":" + item.id).second)
            fail (contentText::kInvalidContentIdentity);
        item.file = root.getChildFile (path);

        // A skin entry's path names a folder, which has no ledger line of its own, so it leaves
        // before the ledger test and readSkin() tests the files inside instead.
        if (kind == int (ContentKind::skins))
            return readSkin (item);
        if (ledger.count (path) == 0)
            fail (contentText::kItemOutsideLedger);
        usedPaths.insert (path);
        plan.items.push_back (kind == int (ContentKind::presets) ? presetItem (item, entry) : audioItem (item, kind, entry));
    }

    void readSkin (const ContentLibrary::Item& entry)
    {
        addExpansionSkinToPlan (context, entry.file, entry.id);
        for (const auto& file : scanContentFolder (entry.file))
        {
            const auto path = portableRelativePath (file, root);
            if (ledger.count (path) == 0)
                fail (contentText::kUndeclaredSkinResource);
            usedPaths.insert (path);
        }
    }

    // The name stands both in the preset file and in the entry, and the two must agree. The
    // entry's id replaces the one from the file, and its dependencies, at most 6, travel in
    // metadata, where checkSoundDependencies() looks for an array; an absent list stays void.
    static ContentLibrary::Item presetItem (const ContentLibrary::Item& entryItem, const juce::var& entry)
    {
        auto item = presetItemFromFile (entryItem.file, {});
        if (item.name != entryItem.name)
            fail (contentText::kPresetNameDisagrees);
        item.id = entryItem.id;
        const auto& dependencies = entry["dependencies"];
        if (! dependencies.isVoid() && ! isArrayOfSize (dependencies, 0, kMaxPresetDependencies))
            fail (contentText::kInvalidDependencies);
        item.metadata = dependencies;
        return item;
    }

    // Works on its own copy of the entry item. Without "rootNote" the item's root note stays as it
    // was; accepted notes are 0 to 127 inclusive.
    static ContentLibrary::Item audioItem (ContentLibrary::Item item, int kind, const juce::var& entry)
    {
        if (hasKey (entry, "rootNote"))
        {
            const auto& note = entry["rootNote"];
            if (! platform::isJsonInteger (note) || juce::int64 (note) < 0 || juce::int64 (note) > kMaxRootNote)
                fail (contentText::kInvalidRootNote);
            item.rootNote = int (note);
        }
        // An overlong category is cut to 128 characters, not refused.
        item.category = entry["category"].toString().substring (0, kMaxCategoryCharacters);
        prepareAudioItem (item, kind, entry);
        return item;
    }

    // Held by reference, which is enough because the reader is a temporary that ends inside
    // readLibraryDescriptor().
    const SkinContext& context;
    ContentLibrary::Plan& plan;
    const juce::File root;
    const juce::File descriptorFile;
    std::set<juce::String> ledger;
    std::set<juce::String> usedPaths;
    std::set<juce::String> identities;
};
} // namespace

void readLibraryDescriptor (const SkinContext& context, const juce::File& packageRoot)
{
    LibraryReader (context, packageRoot).run();
}
} // namespace tarvelo::state
