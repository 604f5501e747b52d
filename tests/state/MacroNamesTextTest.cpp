/*
 * Checks the four macro names in their stored JSON form and the cleaning of names typed or pasted
 * by a user. The two paths treat bad input differently: readMacroNames refuses the whole set and
 * puts the defaults in the output, while sanitizeMacroName repairs one name and returns the given
 * fallback if nothing usable is left. Both keep to twelve characters.
 */
#include "state/MacroNamesText.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
TEST (MacroNamesText, RoundTripsAndTakesTheDefaultsWhenAbsent)
{
    const MacroNames names { "CUTOFF", "X", "ÄÖÜ SPACE", "123456789012" };
    MacroNames read;
    ASSERT_TRUE (readMacroNames (writeMacroNames (names), read));
    EXPECT_EQ (read, names);
    // A void value means that no names were stored. That counts as success, unlike the invalid
    // texts below, though both end with the defaults.
    ASSERT_TRUE (readMacroNames (juce::var(), read));
    EXPECT_EQ (read, defaultMacroNames());
}

TEST (MacroNamesText, RejectsInvalidNamesAndKeepsTheDefaults)
{
    const char* bad[] {
        "[\"ABCDEFGHIJKLM\", \"B\", \"C\", \"D\"]",
        "[\"A \", \"B\", \"C\", \"D\"]",
        "[\"A\\tB\", \"B\", \"C\", \"D\"]",
        "[\"\", \"B\", \"C\", \"D\"]",
        "[\"A\", \"B\", \"C\"]",
        "[\"A\", \"B\", \"C\", 4]",
        "{\"a\": 1}",
    };
    for (const auto* text : bad)
    {
        // Filled with other names first, so the check shows that a failed read writes the defaults
        // and does not leave the output alone.
        MacroNames read { "a", "b", "c", "d" };
        EXPECT_FALSE (readMacroNames (juce::String (juce::CharPointer_UTF8 (text)), read)) << text;
        EXPECT_EQ (read, defaultMacroNames());
    }
    MacroNames read;
    EXPECT_FALSE (readMacroNames (juce::var (5), read));
    EXPECT_FALSE (readMacroNames (juce::String ("[\"A\", \"B\", \"C\", \"D\"]") + juce::String::repeatedString (" ", 1024), read));
}

TEST (MacroNamesText, SanitizesTypedNames)
{
    // Outer blanks and the tab go, leaving "BassDrive Amount", and the first twelve characters of
    // that are "BassDrive Am".
    EXPECT_EQ (sanitizeMacroName ("  Bass\tDrive Amount  ", "MACRO 1"), "BassDrive Am");
    EXPECT_EQ (sanitizeMacroName ("     ", "MACRO 3"), "MACRO 3");
    EXPECT_EQ (sanitizeMacroName ("Long name with space at twelve", "M"), "Long name wi");
    // Ten characters and two blanks fill the twelve places, so x is cut off and the blanks now at
    // the end are trimmed too.
    EXPECT_EQ (sanitizeMacroName ("Eleven chr  x", "M"), "Eleven chr");
    EXPECT_TRUE (isValidMacroName (sanitizeMacroName (juce::String::charToString (127) + "A\x01", "M")));
    EXPECT_EQ (sanitizeMacroName (juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac"), "M"), juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac"));
    EXPECT_EQ (sanitizeMacroName (juce::String::fromUTF8 ("BassDrive\xe2\x82", 11), "MACRO 2"), "MACRO 2"); // cut inside a character
    // A lone continuation byte spoils the whole name. The literal is split because B is a hex
    // digit and would otherwise join the \x80 escape.
    EXPECT_EQ (sanitizeMacroName (juce::String::fromUTF8 ("\x80" "Bass", 5), "MACRO 2"), "MACRO 2");
}

// A pasted text of 800,000 characters once took a second: the name was built a code point at a
// time from the whole text. Only the kept characters are read now.
TEST (MacroNamesText, SanitizingAHugeTextReadsOnlyWhatItKeeps)
{
    if (! test::RealtimeGuard::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    const auto pasted = "\t  Lead " + juce::String::repeatedString ("x\x01", 400000);
    juce::String name;
    {
        const test::RealtimeGuard guard;
        name = sanitizeMacroName (pasted, "MACRO 1");
        EXPECT_LE (guard.counts().allocations, 4u);
    }
    // "Lead " takes five places, so seven x remain, with the control characters between them
    // dropped.
    EXPECT_EQ (name, "Lead xxxxxxx");
}
} // namespace tarvelo::state
