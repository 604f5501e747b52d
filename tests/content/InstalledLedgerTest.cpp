/*
 * Installs the same small package into a new fixture library, damages either the folder on disk or
 * the parsed receipt, and compares the failure text of verifyInstalledLedger with the expected
 * one. failureOf gives an empty text when nothing fails. Receipt edits stay in memory and do not
 * reach the receipt file, so a case can make the ledger and the folder disagree from either side.
 */
#include "content/InstalledLedger.h"

#include "content/integrity/ContentTexts.h"
#include "content/InstallReceipt.h"
#include "support/ContentLibraryFixture.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::failureOf;

// The order matters: an item's position names its file, so the preset is items/0.quorvanepreset
// and the one-shot is items/2.wav, and the cases below also use these positions as indexes into
// the ledger.
const std::vector<ContentLibraryFixture::PackageItem> kItems = {
    { int (ContentKind::presets), "lead.one", "<preset a/>" },
    { int (ContentKind::skins), "night.glass", "{\"id\": 1}" },
    { int (ContentKind::oneShots), "drums.kick", "RIFF", ".wav" },
};

juce::var receiptOf (const juce::File& folder)
{
    return juce::JSON::parse (folder.getChildFile (kReceiptFileName));
}

// Returns the array inside the receipt itself, so adding or removing entries changes what the
// verifier sees. The receipt must still have its "files" array, as the pointer is dereferenced
// unchecked.
juce::Array<juce::var>& ledgerOf (juce::var& receipt)
{
    return *receipt["files"].getArray();
}
} // namespace

TEST (InstalledLedger, AnUntouchedPackagePasses)
{
    ContentLibraryFixture library;
    const auto folder = library.installPackage ("p", "corvo.p", kItems);
    // This file is not in the ledger, yet the check below passes: unlisted junk of this name is
    // ignored.
    ContentLibraryFixture::writeFile (folder.getChildFile ("items/.DS_Store"), "junk");
    EXPECT_EQ (failureOf ([&] { verifyInstalledLedger (folder, receiptOf (folder), {}); }), "");
    // The same intact folder fails once the callback answers true, so the cancel text cannot come
    // from damage.
    EXPECT_EQ (failureOf ([&] { verifyInstalledLedger (folder, receiptOf (folder), [] { return true; }); }),
               contentText::kImportCancelled);
}

TEST (InstalledLedger, EveryChangeToTheFolderOrTheLedgerIsFound)
{
    const std::string changed = contentText::kInstalledContentChanged;
    const std::string unexpected = contentText::kUnexpectedInstalledFiles;
    using Damage = std::function<void (const juce::File& folder, juce::var& receipt)>;
    struct Case
    {
        const char* what;
        Damage damage;
        std::string message;
    };
    const Case cases[] = {
        { "same-size change",
          [] (const juce::File& f, juce::var&) { f.getChildFile ("items/0.quorvanepreset").replaceWithText ("<preset b/>"); },
          changed },
        { "grown file",
          [] (const juce::File& f, juce::var&) { f.getChildFile ("items/2.wav").appendText ("x"); }, changed },
        { "repeated path", [] (const juce::File&, juce::var& r) { ledgerOf (r).add (ledgerOf (r)[0]); }, changed },
        { "missing file", [] (const juce::File& f, juce::var&) { f.getChildFile ("items/2.wav").deleteFile(); }, changed },
        { "digest in upper case",
          [] (const juce::File&, juce::var& r) {
              // Upper case spells the same digest value, so this case fails only if the text is
              // compared exactly.
              r["files"][0].getDynamicObject()->setProperty ("sha256", r["files"][0]["sha256"].toString().toUpperCase());
          },
          changed },
        { "bytes as text",
          [] (const juce::File&, juce::var& r) { r["files"][2].getDynamicObject()->setProperty ("bytes", "4"); }, changed },
        { "unsafe path",
          [] (const juce::File&, juce::var& r) { r["files"][0].getDynamicObject()->setProperty ("path", "a//b"); },
          std::string (contentText::kUnsafeContentPath) + "a//b" },
        { "extra file",
          [] (const juce::File& f, juce::var&) { ContentLibraryFixture::writeFile (f.getChildFile ("items/3.wav"), "x"); },
          unexpected },
        { "unlisted file",
          [] (const juce::File&, juce::var& r) { ledgerOf (r).remove (2); }, unexpected },
        { "a listed junk file in place of an unlisted one", // the count alone would match
          [] (const juce::File& f, juce::var& r) {
              // The same four bytes as items/2.wav, so the size and digest in the ledger entry
              // still fit the file it is pointed at next.
              ContentLibraryFixture::writeFile (f.getChildFile ("items/.DS_Store"), "RIFF");
              r["files"][2].getDynamicObject()->setProperty ("path", "items/.DS_Store");
              // The ledger still has three entries, and three files that are not junk remain
              // beside the receipt: the preset, the skin's file and extra.wav.
              f.getChildFile ("items/2.wav").moveFileTo (f.getChildFile ("extra.wav"));
          },
          unexpected },
        { "a link in the folder",
          [] (const juce::File& f, juce::var&) {
              ASSERT_TRUE (juce::File::createSymbolicLink (f.getChildFile ("link"), "/nowhere", false));
          },
          contentText::kTooManyEntriesOrLink },
        { "no ledger", [] (const juce::File&, juce::var& r) { r.getDynamicObject()->removeProperty ("files"); },
          contentText::kInvalidFileLedger },
        { "9217 entries",
          [] (const juce::File&, juce::var& r) {
              // Stops at one entry over the limit. The added entries are repeats, which alone
              // would give the "changed" text, so the size has to be judged before the entries.
              while (ledgerOf (r).size() <= kMaxLedgerEntries)
                  ledgerOf (r).add (ledgerOf (r)[0]);
          },
          contentText::kInvalidFileLedger },
    };
    for (const auto& c : cases)
    {
        ContentLibraryFixture library;
        const auto folder = library.installPackage ("p", "corvo.p", kItems);
        auto receipt = receiptOf (folder);
        c.damage (folder, receipt);
        EXPECT_EQ (failureOf ([&] { verifyInstalledLedger (folder, receipt, {}); }), c.message) << c.what;
    }
}
} // namespace tarvelo::state
