/*
 * Checks the rule for bank names, the lookup of a bank's skin folder and the creation of staging
 * folders against real folders on disk. The lookup tests build a tree under a temporary root and
 * call the lookup between changes, so one more folder or link shows how the answer turns. An empty
 * juce::File stands for "no skin", while an ambiguous or overfull tree must fail with a text that
 * failureOf hands back for comparison.
 */
#include "presets/BankFolders.h"

#include "support/FailureText.h"
#include "support/NonUtf8Names.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvelo::state
{
namespace
{
using test::failureOf;

constexpr const char* kAmbiguous = "Optional skin ownership is linked or ambiguous.";

// createDirectory also makes missing parents, which the linked-folder test needs because
// Elsewhere/Keys does not exist beforehand. Its result is dropped, so a failure would show up only
// in later expectations.
juce::File makeSkinFolder (const juce::File& bankFolder)
{
    const auto skin = bankFolder.getChildFile (".quorvane-skin");
    skin.createDirectory();
    return skin;
}
} // namespace

TEST (BankFolders, BankNamesAreShortTrimmedLegalFileNamesWithoutLeadingPoint)
{
    struct Case
    {
        juce::String name;
        bool valid;
    };
    // Lengths 64 and 65 straddle the limit, and ".Bank" against "Ba.nk" shows that a point is
    // refused at the front but not inside.
    const Case cases[] = {
        { "My Bank", true },
        { "A", true },
        { juce::String::repeatedString ("x", 64), true },
        { juce::String::repeatedString ("x", 65), false },
        { "", false },
        { " Bank", false },
        { "Bank ", false },
        { ".Bank", false },
        { "Ba.nk", true },
        { juce::CharPointer_UTF8 ("B\xc3\xa4nk \xe2\x99\xab"), true },
        { "a/b", false },
        { "a\\b", false },
        { "a:b", false },
        { "a\"b", false },
        { "a#b", false },
        { "a@b", false },
        { "a,b", false },
        { "a;b", false },
        { "a<b", false },
        { "a>b", false },
        { "a*b", false },
        { "a^b", false },
        { "a|b", false },
        { "a?b", false },
        { "a-b_c (2)", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isValidBankName (c.name), c.valid) << c.name;
}

TEST (BankFolders, TheSkinFolderIsFoundInTheOneFirstLevelFolderOfTheBankIgnoringCase)
{
    test::ScopedTempFolder temp;
    const auto user = temp.root;
    test::writeNonUtf8Files (user); // no bank's names
    // The literal is split because D is a hex digit: written as one string, the escape would
    // swallow it and read as \x80D.
    test::makeNonUtf8Folder (user, "\x80" "Drums");
    EXPECT_EQ (findBankSkinFolder (user, "Drums"), juce::File());

    user.getChildFile ("Drums/PAD").createDirectory();
    EXPECT_EQ (findBankSkinFolder (user, "Drums"), juce::File()) << "a bank without a skin";

    // A nested skin folder or a file of that name elsewhere is no bank skin.
    makeSkinFolder (user.getChildFile ("Drums/PAD"));
    user.getChildFile ("Other.quorvane-skin").replaceWithText ("x");
    EXPECT_EQ (findBankSkinFolder (user, "Drums"), juce::File());

    const auto skin = makeSkinFolder (user.getChildFile ("Drums"));
    EXPECT_EQ (findBankSkinFolder (user, "Drums"), skin);
    EXPECT_EQ (findBankSkinFolder (user, "dRUMS"), skin);
    // "Drum" is a prefix of an existing folder, so this fails if names are not compared whole.
    EXPECT_EQ (findBankSkinFolder (user, "Drum"), juce::File());

    // A second folder of the same name in other letters: harmless without a skin, ambiguous with one.
    user.getChildFile ("DRUMS").createDirectory();
    EXPECT_EQ (findBankSkinFolder (user, "drums"), skin);
    // This needs a file system that tells case apart. Otherwise DRUMS and Drums are one folder and
    // the expected ambiguity cannot arise.
    makeSkinFolder (user.getChildFile ("DRUMS"));
    EXPECT_EQ (failureOf ([&] { findBankSkinFolder (user, "Drums"); }), kAmbiguous);
}

TEST (BankFolders, ALinkedBankFolderOwningASkinIsRefused)
{
    test::ScopedTempFolder temp;
    const auto user = temp.file ("User"), elsewhere = temp.file ("Elsewhere/Keys");
    user.createDirectory();
    makeSkinFolder (elsewhere);
    // The target lies outside the user folder, so the lookup can reach this skin only through the
    // link.
    ASSERT_TRUE (elsewhere.createSymbolicLink (user.getChildFile ("Keys"), false));
    EXPECT_EQ (failureOf ([&] { findBankSkinFolder (user, "keys"); }), kAmbiguous);
    EXPECT_EQ (findBankSkinFolder (user, "Other"), juce::File());

    // A link in place of the skin folder itself counts as the skin; its reader refuses it later.
    const auto bank = user.getChildFile ("Pads");
    bank.createDirectory();
    ASSERT_TRUE (elsewhere.getChildFile (".quorvane-skin").createSymbolicLink (bank.getChildFile (".quorvane-skin"), false));
    EXPECT_EQ (findBankSkinFolder (user, "Pads"), bank.getChildFile (".quorvane-skin"));
}

TEST (BankFolders, MoreThan4096FoldersAreRefusedButFilesDoNotCount)
{
    test::ScopedTempFolder temp;
    // Fills the root exactly to the limit. A mkdir that fails ends the test at once, since a short
    // count would make the later failure impossible.
    for (int i = 0; i < kMaxBankFolders; ++i)
        ASSERT_EQ (::mkdir (temp.file ("f" + juce::String (i)).getFullPathName().toRawUTF8(), 0755), 0);
    temp.file ("loose.txt").replaceWithText ("x");
    EXPECT_EQ (findBankSkinFolder (temp.root, "f7"), juce::File());
    temp.file ("one more").createDirectory();
    // The extra folder has nothing to do with f7, so the count alone causes the failure.
    EXPECT_EQ (failureOf ([&] { findBankSkinFolder (temp.root, "f7"); }),
               "Too many bank folders to resolve optional skin ownership safely.");
}

TEST (BankFolders, StagingFoldersAreNewHexNamedSiblingsOfAnExistingParent)
{
    test::ScopedTempFolder temp;
    const auto first = createBankStagingFolder (temp.root, kExportStagingPrefix);
    const auto second = createBankStagingFolder (temp.root, kExportStagingPrefix);
    ASSERT_TRUE (first.isDirectory() && second.isDirectory());
    EXPECT_NE (first, second);
    EXPECT_EQ (first.getParentDirectory(), temp.root);
    const auto name = first.getFileName();
    // The prefix is spelled out instead of taken from the constant, so changing the constant's
    // value is noticed here.
    ASSERT_TRUE (name.startsWith (".bank-export-"));
    const auto digits = name.fromFirstOccurrenceOf (".bank-export-", false, false);
    EXPECT_EQ (digits.length(), 32);
    EXPECT_TRUE (digits.containsOnly ("0123456789abcdef")) << name;

    EXPECT_EQ (createBankStagingFolder (temp.file ("missing"), kExportStagingPrefix), juce::File());
    // A missing parent must not be created as a side effect of the refused call.
    EXPECT_FALSE (temp.file ("missing").exists());
}
} // namespace tarvelo::state
