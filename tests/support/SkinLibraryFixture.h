#pragma once

#include "content/ContentFileMoves.h"
#include "content/ExpansionSkinListing.h"
#include "content/InstallReceipt.h"
#include "content/OrdinaryFiles.h"
#include "support/ContentLibraryFixture.h"
#include "support/ExpansionSkinFixture.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// Libraries holding expansion skins the way they are installed: in packages written with the
// receipt writer (a skin's resources, its descriptor and the ledger of both) and as the
// ".quorvane-skin" folder of a bank folder; and the content file moves under a test's control.
namespace tarvelo::test
{
class SkinLibraryFixture : public ContentLibraryFixture
{
public:
    // A package of the skin as item 0 and then `presets` preset items.
    juce::File installSkinPackage (const juce::String& folderName, const ExpansionSkinFixture& skin, int presets = 0)
    {
        std::vector<PackageItem> items { { 2, skin.id, juce::JSON::toString (skin.descriptor()) } };
        for (int i = 0; i < presets; ++i)
            items.push_back ({ 1, "preset." + juce::String (i), "preset " + juce::String (i) + " of " + folderName });
        auto receipt = receiptFor ("package." + folderName, items);

        const auto folder = root().getChildFile (folderName);
        const auto skinFolder = folder.getChildFile (receipt.items[0].path);
        skin.write (skinFolder);
        for (const auto& entry : state::listFolderEntries (skinFolder))
            addToLedger (receipt, folder, entry.file);
        for (std::size_t i = 1; i < items.size(); ++i)
            addToLedger (receipt, folder, writeFile (folder.getChildFile (receipt.items[i].path), items[i].content));
        state::writeStagedText (folder.getChildFile (state::kReceiptFileName), state::receiptText (receipt));
        return folder;
    }

    // The skin as the ".quorvane-skin" folder of the bank folder; the edit changes its descriptor.
    juce::File installBankSkin (const juce::String& bankName, const ExpansionSkinFixture& skin,
                                const std::function<void (juce::var&)>& edit = {})
    {
        const auto folder = base.getChildFile (bankName).getChildFile (skin::kBankSkinFolderName);
        skin.write (folder, edit);
        return folder;
    }

    static ExpansionSkinFixture skinWithId (const juce::String& id)
    {
        ExpansionSkinFixture skin;
        skin.id = id;
        skin.name = "Skin " + id;
        return skin;
    }

    [[nodiscard]] static juce::var receiptOf (const juce::File& folder)
    {
        return juce::JSON::parse (folder.getChildFile (state::kReceiptFileName));
    }

    // The "key" values of a receipt array ("items" or "files").
    [[nodiscard]] static juce::StringArray receiptValues (const juce::File& folder, const char* array, const char* key)
    {
        juce::StringArray values;
        const auto receipt = receiptOf (folder);
        if (const auto* entries = receipt[array].getArray())
            for (const auto& entry : *entries)
                values.add (entry[key].toString());
        return values;
    }

    // The names in the content root, sorted and joined by ", ".
    [[nodiscard]] juce::String rootNames() const
    {
        juce::StringArray names;
        for (const auto& entry : state::listFolderEntries (root()))
            names.add (juce::File (entry.shownPath).getFileName());
        names.sort (false);
        return names.joinIntoString (", ");
    }

private:
    static void addToLedger (state::InstallReceipt& receipt, const juce::File& folder, const juce::File& file)
    {
        if (file.isDirectory())
        {
            for (const auto& child : state::listFolderEntries (file))
                addToLedger (receipt, folder, child.file);
            return;
        }
        receipt.files.push_back ({ file.getRelativePathFrom (folder), state::sha256HexOfFile (file), file.getSize() });
    }
};

// The content file moves for one test: a clock that moves only when the removal sleeps, and the
// move and replacement passed through a rule that may answer an errno value instead.
class ScopedContentFileMoves
{
public:
    using MoveRule = std::function<int (const juce::File& source, const juce::File& destination)>;
    using ReplaceRule = std::function<int (const juce::File& target, const juce::File& replacement, const juce::File& backup)>;

    ScopedContentFileMoves()
    {
        auto& moves = state::contentFileMoves();
        moves.nowMs = [this] { return clockMs; };
        moves.sleepMs = [this] (int ms) {
            clockMs += ms;
            ++sleeps;
        };
    }
    ~ScopedContentFileMoves() { state::contentFileMoves() = state::systemContentFileMoves(); }
    ScopedContentFileMoves (const ScopedContentFileMoves&) = delete;
    ScopedContentFileMoves& operator= (const ScopedContentFileMoves&) = delete;

    // Each move asks the rule first; 0 lets it happen.
    void moveThrough (MoveRule rule)
    {
        state::contentFileMoves().move = [rule = std::move (rule)] (const juce::File& source, const juce::File& destination) {
            if (const int error = rule (source, destination))
                return error;
            return state::systemContentFileMoves().move (source, destination);
        };
    }

    // The replacement is the rule's alone.
    void replaceThrough (ReplaceRule rule) { state::contentFileMoves().replace = std::move (rule); }

    // The system replacement.
    static int systemReplace (const juce::File& target, const juce::File& replacement, const juce::File& backup)
    {
        return state::systemContentFileMoves().replace (target, replacement, backup);
    }

    double clockMs = 0.0;
    int sleeps = 0;
};
} // namespace tarvelo::test
