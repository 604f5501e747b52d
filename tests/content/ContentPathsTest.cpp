/*
 * Feeds single paths to validateContentPath and compares the complete failure text, so each row
 * fixes both the verdict and which rule speaks first. The builders make paths that lie exactly on
 * the depth and length limits or one step past them. A second test covers the two helpers that
 * derive the library root and the relative paths. All of it works on path text, so no file has to
 * exist.
 */
#include "content/ContentPaths.h"

#include "content/integrity/ContentTexts.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::failureOf;

juce::String pathOfParts (int parts)
{
    // With 24 parts the path has 24 letters and 23 slashes, 47 characters, so the length limit
    // cannot be what refuses the longer one.
    juce::StringArray names;
    for (int i = 0; i < parts; ++i)
        names.add ("p");
    return names.joinIntoString ("/");
}

// "a/" followed by name characters up to the length.
juce::String pathOfLength (int characters)
{
    // The length must be at least 2. For 769 it is "a/" and 767 letters: just two parts, so only
    // the length can be at fault.
    return "a/" + juce::String::repeatedString ("b", characters - 2);
}
} // namespace

TEST (ContentPaths, EachPathGetsTheMessageOfTheFirstRuleItBreaks)
{
    // The unsafe and ambiguous texts are followed by the offending path; the other three stand
    // alone.
    const juce::String unsafe (contentText::kUnsafeContentPath);
    const juce::String ambiguous (contentText::kAmbiguousContentPath);
    const juce::String controlCharacter (contentText::kControlCharacterInPath);
    const juce::String reserved (contentText::kReservedFileName);
    const juce::String tooDeep (contentText::kContentPathTooDeep);
    // The empty text is what failureOf is expected to give when validation lets the path through.
    const juce::String pass;

    struct Case
    {
        juce::String path;
        juce::String message;
    };
    // Where two rules could apply, the row shows which wins: "" and "a//b" are unsafe, though "a/"
    // with its empty last part is ambiguous. Reserved names are matched without regard to case, on
    // a part's text before its first dot: "nul.tar.gz" gives nul and is refused, "a.con" gives a
    // and passes. Of the numbered names COM0 and com10 are free. Literals such as "a/b\x01" "c"
    // are split because a hex escape would otherwise take the following c as another digit.
    const Case cases[] = {
        { "a/b", pass },
        { "a//b", unsafe + "a//b" },
        { "/a", unsafe + "/a" },             // absolute before the empty first part
        { "~/a", unsafe + "~/a" },           // the framework reads "~" as a home folder
        { "~u/a", unsafe + "~u/a" },
        { "a\\b", unsafe + "a\\b" },
        { "a:b", unsafe + "a:b" },
        { "a*b", unsafe + "a*b" },
        { "a?b", unsafe + "a?b" },
        { "a\"b", unsafe + "a\"b" },
        { "a<b>", unsafe + "a<b>" },
        { "a|b", unsafe + "a|b" },
        { "", unsafe },
        { pathOfLength (769), unsafe + pathOfLength (769) },
        { pathOfLength (768), pass },
        { pathOfParts (25), tooDeep },
        { pathOfParts (24), pass },
        { "a/", ambiguous + "a/" },
        { ".", ambiguous + "." },
        { "..", ambiguous + ".." },
        { "a/../b", ambiguous + "a/../b" },
        { "a./b", ambiguous + "a./b" },
        { " a/b", ambiguous + " a/b" },
        { "a/b ", ambiguous + "a/b " },
        { "a /b", ambiguous + "a /b" },
        { "a/.x", ambiguous + "a/.x" },
        { "a/.quorvane-skin/x", pass },
        { "__MACOSX/._x", pass },
        { "a/._x", pass },                   // junk a package scan skips
        { "a/b\x01" "c", controlCharacter },
        { "a/b\x7f" "c", controlCharacter },
        { "aux.txt", reserved },
        { "Con", reserved },
        { "a/com1.wav", reserved },
        { "LPT9", reserved },
        { "nul.tar.gz", reserved },
        { "COM0", pass },
        { "com10", pass },
        { "console.txt", pass },
        { "a.con", pass },
        { juce::String::fromUTF8 ("a/b\xc3\xa9", 5), pass },
        // Each byte that is not UTF-8 is shown as U+FFFD.
        { juce::String::fromUTF8 ("a/bcdef.t\xe2\x82", 11), unsafe + juce::String::fromUTF8 ("a/bcdef.t\xef\xbf\xbd\xef\xbf\xbd") }, // cut at the end
        { juce::String::fromUTF8 ("a/\xe2" "b\xe2" "c", 6), unsafe + juce::String::fromUTF8 ("a/\xef\xbf\xbd" "b\xef\xbf\xbd" "c") }, // cut mid-path
        { juce::String::fromUTF8 ("a/\x80" "bcdefgh", 10), unsafe + juce::String::fromUTF8 ("a/\xef\xbf\xbd" "bcdefgh") }, // a stray continuation byte
    };
    // The path is cut to 40 characters only for the failure output, as the longest has 769.
    for (const auto& c : cases)
        EXPECT_EQ (failureOf ([&] { validateContentPath (c.path); }), c.message.toStdString())
            << c.path.toStdString().substr (0, 40);
}

TEST (ContentPaths, TheRootIsThePlainSiblingAndRelativePathsKeepBackslashes)
{
    // The root replaces the last part of the base path and so lies beside the presets folder, not
    // inside it.
    const juce::File base ("/home/u/.config/Corvo Audio/QUORVANE/User Presets");
    EXPECT_EQ (contentLibraryRoot (base).getFullPathName(), "/home/u/.config/Corvo Audio/QUORVANE/QUORVANE Content");

    const juce::File folder ("/data/package");
    EXPECT_EQ (portableRelativePath (folder.getChildFile ("a/b.wav"), folder), "a/b.wav");
    // The backslash must survive as it is. Turned into a slash, the name would look like a file
    // b.wav in folder a, and validateContentPath could no longer refuse it.
    EXPECT_EQ (portableRelativePath (folder.getChildFile ("a\\b.wav"), folder), "a\\b.wav");
}
} // namespace tarvelo::state
