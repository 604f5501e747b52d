#pragma once

#include "content/ContentPaths.h"
#include "content/InstallReceipt.h"
#include "content/integrity/Sha256Digests.h"
#include "content/StagedText.h"
#include "support/ScopedTempFolder.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace tarvelo::test
{
// A library base in a temporary folder of its own: the content root is the base's sibling, so
// bases side by side in one folder would share it. Installs packages the way a publish leaves
// them: item files, a true ledger and the receipt written by the receipt writer.
class ContentLibraryFixture
{
public:
    struct PackageItem
    {
        int kind = 1;
        juce::String id;
        juce::String content;          // a skin: its "package.json"
        juce::String extension = ".wav"; // one-shots and wavetables
    };

    [[nodiscard]] juce::File root() const { return state::contentLibraryRoot (base); }

    static juce::File writeFile (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, nullptr);
        return file;
    }

    // A receipt of the items at their receipt paths, everything else filled with valid values.
    static state::InstallReceipt receiptFor (const juce::String& packageId, const std::vector<PackageItem>& items)
    {
        state::InstallReceipt receipt;
        receipt.id = packageId;
        receipt.name = "Package " + packageId;
        receipt.packageVersion = "1.0.0";
        receipt.digest = state::sha256HexOfText ("digest " + packageId);
        receipt.selection = state::sha256HexOfText ("selection " + packageId);
        for (const auto& source : items)
        {
            state::ReceiptItem entry;
            entry.item.kind = source.kind;
            entry.item.id = source.id;
            entry.item.name = "Item " + source.id;
            entry.item.sha256 = state::sha256HexOfText (source.content);
            entry.item.bank = "Bank";
            entry.item.category = "Keys";
            entry.item.author = "Corvo";
            entry.item.comment = "A comment";
            entry.item.rootNote = source.kind == 4 ? 60 : -1;
            entry.item.version = source.kind == 2 ? 2 : 1;
            entry.path = state::receiptItemPath (int (receipt.items.size()), source.kind, source.extension);
            entry.installedSha256 = entry.item.sha256;
            entry.installedBytes = juce::int64 (source.content.getNumBytesAsUTF8());
            entry.item.bytes = entry.installedBytes;
            receipt.items.push_back (entry);
        }
        return receipt;
    }

    // Writes the items' files and the receipt, with the ledger of what it wrote, into the folder.
    static state::InstallReceipt writePackage (const juce::File& folder, state::InstallReceipt receipt,
                                               const std::vector<PackageItem>& items)
    {
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            auto relative = receipt.items[i].path + (items[i].kind == 2 ? "/package.json" : "");
            writeFile (folder.getChildFile (relative), items[i].content);
            receipt.files.push_back ({ relative, state::sha256HexOfText (items[i].content),
                                       juce::int64 (items[i].content.getNumBytesAsUTF8()) });
        }
        state::writeStagedText (folder.getChildFile (state::kReceiptFileName), state::receiptText (receipt));
        return receipt;
    }

    juce::File installPackage (const juce::String& folderName, const juce::String& packageId,
                               const std::vector<PackageItem>& items = {})
    {
        const auto folder = root().getChildFile (folderName);
        writePackage (folder, receiptFor (packageId, items), items);
        return folder;
    }

    // Parses the folder's receipt, lets the edit change it and writes it back as JSON text.
    static void editReceipt (const juce::File& folder, const std::function<void (juce::var&)>& edit)
    {
        const auto file = folder.getChildFile (state::kReceiptFileName);
        auto receipt = juce::JSON::parse (file);
        edit (receipt);
        file.replaceWithText (juce::JSON::toString (receipt), false, false, nullptr);
    }

    ScopedTempFolder temp;
    const juce::File base = temp.file ("User Presets");
};
} // namespace tarvelo::test
