/*
 * Exercises the helpers behind saving a preset. Paths are resolved level by level against what is
 * on disk, an exact name winning over one that differs only in case. Folders made for a save can
 * be taken away again as long as they are empty. The last test runs the same details through the
 * save check and the edit check, which accept different sets, and then looks at how details are
 * trimmed.
 */
#include "presets/PresetSaveFolders.h"

#include "presets/PresetSaveRules.h"
#include "presets/PresetSaveTexts.h"
#include "support/NonUtf8Names.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
TEST (PresetSaveFolders, EachLevelTakesTheNameOfAChildThatMatchesIgnoringCaseTheExactOneFirst)
{
    test::ScopedTempFolder temp;
    // Live and live must be two separate folders, so this test needs a case-sensitive file system.
    for (const auto* folder : { "Live/PAD", "live", "Night/KEYS" })
        ASSERT_TRUE (temp.file (folder).createDirectory());
    ASSERT_TRUE (temp.file ("Night/KEYS/Organ.quorvanepreset").replaceWithText ("x", false, false, nullptr));
    test::writeNonUtf8Files (temp.root); // equal to no name
    test::writeNonUtf8Files (temp.file ("Night/KEYS"), ".quorvanepreset");
    const struct
    {
        juce::StringArray parts;
        const char* expected;
    } cases[] = {
        { { "Live", "PAD", "A.quorvanepreset" }, "Live/PAD/A.quorvanepreset" },
        { { "live", "pad" }, "live/pad" },           // "live" itself exists; nothing inside it matches
        { { "LIVE", "pad" }, "Live/PAD" },           // of two matches the first in name order
        { { "night", "keys", "ORGAN.quorvanepreset" }, "Night/KEYS/Organ.quorvanepreset" },
        { { "Night", "KEYS", "Organ.QUORVANEPRESET" }, "Night/KEYS/Organ.quorvanepreset" },
        { { "Nightly", "KEYS" }, "Nightly/KEYS" },   // nothing to match: the names as given
        { { "Night", "KEYS", "Organ.quorvanepreset", "x" }, "Night/KEYS/Organ.quorvanepreset/x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (childIgnoringCase (temp.root, c.parts).getRelativePathFrom (temp.root), c.expected)
            << c.parts.joinIntoString ("/");
}

TEST (PresetSaveFolders, CreatedFoldersAreRemovedWhileEmptyAndFoldersThatExistedStay)
{
    test::ScopedTempFolder temp;
    ASSERT_TRUE (temp.file ("Bank").createDirectory());
    {
        CreatedFolders folders;
        ASSERT_TRUE (folders.create (temp.file ("Bank/New/PAD")).wasOk());
        EXPECT_TRUE (temp.file ("Bank/New/PAD").isDirectory());
        // Takes away New and PAD, which create had to make, but not Bank, which is just as empty
        // afterwards but was there before.
        folders.removeEmpty();
        EXPECT_FALSE (temp.file ("Bank/New").exists());
        EXPECT_TRUE (temp.file ("Bank").isDirectory());
    }
    {
        CreatedFolders folders;
        ASSERT_TRUE (folders.create (temp.file ("Bank/New/PAD")).wasOk());
        // A file in New keeps New alive, yet PAD inside it is still empty and goes: the removal
        // judges each folder separately.
        ASSERT_TRUE (temp.file ("Bank/New/kept.txt").replaceWithText ("x", false, false, nullptr));
        folders.removeEmpty();
        EXPECT_FALSE (temp.file ("Bank/New/PAD").exists());
        EXPECT_TRUE (temp.file ("Bank/New/kept.txt").existsAsFile());
    }
    ASSERT_TRUE (temp.file ("File").replaceWithText ("x", false, false, nullptr));
    CreatedFolders blocked;
    // A plain file stands where a parent folder is needed, so create must fail with a message and
    // leave that file alone.
    const auto result = blocked.create (temp.file ("File/PAD"));
    EXPECT_TRUE (result.failed());
    EXPECT_FALSE (result.getErrorMessage().isEmpty());
    EXPECT_TRUE (temp.file ("File").existsAsFile());
}

// Saving and editing check different things by design.
TEST (PresetSaveRules, SaveRefusesTheBankWordAndEditRefusesATabInTheName)
{
    namespace texts = presetSaveTexts;
    // bankGiven tells an omitted bank from an empty one: with an empty bank, saving passes when it
    // is false and reports kBadBank when it is true, while editing refuses both. The last row sits
    // on the upper limits, 64 characters of name, 128 of author and 2048 of comment, and passes
    // both checks.
    const struct
    {
        PresetDetails details;
        bool bankGiven;
        const char* saveProblem;
        bool editValid;
    } cases[] = {
        { { "Pad", "PAD", "User Presets" }, true, nullptr, true },
        { { "Pad", "WQZE", "User Presets" }, false, texts::kBadCategory, true },
        { { "a\tb", "PAD", "User Presets" }, false, nullptr, false },
        { { "a\nb", "PAD", "User Presets" }, false, nullptr, false },
        { { "Pad", "PAD", "" }, true, texts::kBadBank, false },
        { { "Pad", "PAD", "" }, false, nullptr, false },
        { { "Pad", "PAD", "a\tb" }, true, texts::kBadBank, false },
        { { "a\\b", "PAD", "User Presets" }, false, texts::kNameNotAFileName, false },
        { { juce::String::repeatedString ("n", 64), "PAD", "User Presets", juce::String::repeatedString ("a", 128),
            juce::String::repeatedString ("c", 2048) },
          false, nullptr, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.details.name + " / " + c.details.category + " / " + c.details.bank);
        const auto* problem = savedDetailsProblem (c.details, c.bankGiven);
        // Null means no problem and becomes an empty string, so that text is compared rather than
        // pointers.
        EXPECT_EQ (juce::String (problem == nullptr ? "" : problem), juce::String (c.saveProblem == nullptr ? "" : c.saveProblem));
        EXPECT_EQ (areValidEditedDetails (c.details), c.editValid);
    }
    // Only the comment keeps its outer blanks; the category is also put in upper case.
    const auto trimmed = trimmedDetails (" a ", " pad ", " Live ", " Me ", " words ");
    EXPECT_EQ (trimmed.name + "|" + trimmed.category + "|" + trimmed.bank + "|" + trimmed.author + "|" + trimmed.comment,
               "a|PAD|Live|Me| words ");
}
} // namespace tarvelo::state
