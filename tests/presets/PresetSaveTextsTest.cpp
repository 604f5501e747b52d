/*
 * Feeds isAlreadyInCategory the clash sentences it must recognise, built by alreadyInCategory, and
 * a list of other messages it must not.
 */
#include "presets/PresetSaveTexts.h"

#include "presets/PresetLibraryTexts.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
namespace texts = presetSaveTexts;

TEST (PresetSaveTexts, OnlyTheClashSentenceReadsAsAlreadyInCategory)
{
    // The names and categories try to confuse the match with full stops, spaces and words of the
    // sentence itself.
    for (const auto& [name, category] : { std::pair { "Bass 1", "BASS" }, { "A", "ONE NOTE ENGINE" },
                                          { "Is already in. Odd", "PAD" }, { "Dot.", "FX" } })
        EXPECT_TRUE (texts::isAlreadyInCategory (texts::alreadyInCategory (name, category))) << name;

    // Some entries are near misses: a folder error whose path contains a whole clash sentence, a
    // sentence without already, one without its final full stop, and the empty string. The match
    // must therefore cover the message from start to end, not search within it.
    const juce::String others[] = {
        texts::kWaitForImportSave,
        texts::kWaitForImportEdit,
        texts::kStillLoading,
        texts::kNoName,
        texts::kNameTooLong,
        texts::kNameNotAFileName,
        texts::text (texts::kBadCategory),
        texts::text (texts::kBadBank),
        texts::kDescriptionTooLong,
        texts::kAuthorTooLong,
        texts::kCannotCreateFolder + juce::String ("/tmp/A preset called x is already in y.\nPermission denied"),
        texts::kCannotWrite + juce::String ("/tmp/x.quorvanepreset\nNo space\n") + texts::kCheckAccount,
        texts::kSelectAgain,
        texts::text (texts::kBadDetails),
        texts::kNameTaken,
        texts::kUnreadable,
        texts::kWouldReplace,
        texts::kOriginalStillVisible + juce::String ("Bass 1"),
        presetLibraryTexts::kLibraryBusy,
        "A preset called Bass 1 is in BASS.",
        "A preset called Bass 1 is already in BASS",
        {},
    };
    for (const auto& sentence : others)
        EXPECT_FALSE (texts::isAlreadyInCategory (sentence)) << sentence;
}
} // namespace
} // namespace tarvelo::state
