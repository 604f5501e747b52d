/*
 * Runs tables of skin states through the functions that turn them into user-visible text, and
 * compares the results word for word. One helper builds each status for both the editor's status
 * line and the loading label. The rows are chosen so that several conditions hold at once, which
 * pins down which one wins. The last test covers the fallback notice and its claim, whose outcome
 * depends on earlier calls.
 */
#include "editor/skins/NativeSkinStatus.h"
#include "editor/skins/SkinFallbackNotice.h"

#include <gtest/gtest.h>

namespace tarvelo::skin
{
namespace
{
// The three flags are positional and of one type, so a swapped pair still compiles: the order is
// loading, ready, proof, then requested id, shown id and error.
NativeSkinStatus statusOf (bool loading, bool ready, bool proof, const char* requested, const char* shown, const char* error)
{
    NativeSkinStatus status;
    status.loading = loading;
    status.ready = ready;
    status.proof = proof;
    status.requestedSkinId = requested;
    status.shownSkinId = shown;
    status.error = error;
    return status;
}

TEST (NativeSkinStatus, TheStatusLineTexts)
{
    // The rows fix an order of precedence. Loading beats an error, whose text is then left out; an
    // error beats a mismatch of ids; and a mismatch beats the proof text, as the row with proof
    // set and expansion.night requested shows. The last row is a proof that is not ready, which
    // gives no text.
    const struct
    {
        NativeSkinStatus status;
        const char* text;
    } cases[] {
        { statusOf (true, true, false, "black-console", "silver-console", ""), "Loading black-console; silver-console remains active" },
        { statusOf (true, false, false, "black-console", "", "ignored while loading"), "Loading black-console; loading screen shown" },
        { statusOf (false, true, false, "silver-console", "silver-console", "Artwork is still a proof"),
          "Skin unavailable: Artwork is still a proof; silver-console remains active" },
        { statusOf (false, false, false, "silver-console", "", "No installed artwork resource root"),
          "Skin unavailable: No installed artwork resource root; loading screen shown" },
        { statusOf (false, true, true, "expansion.night", "silver-console", ""),
          "Selected skin unavailable; silver-console is displayed. Your appearance choice is retained." },
        { statusOf (false, true, true, "ember-walnut", "ember-walnut", ""), "Artwork preview: ember-walnut" },
        { statusOf (false, true, false, "ember-walnut", "ember-walnut", ""), "" },
        { statusOf (false, false, true, "ember-walnut", "", ""), "" },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ (skinStatusText (testCase.status), testCase.text) << testCase.text;
}

TEST (NativeSkinStatus, TheLoadingLabelOverTheR73Pages)
{
    // A shown skin hides the label even while loading with an error, and so does a closed page.
    // Otherwise an error decides the text and stops the animation, even if loading is still set.
    const struct
    {
        bool shown, error, loading, pageOpen;
        const char* text;
        bool visible, animated;
    } cases[] {
        { true, false, false, true, "", false, false },
        { true, true, true, true, "", false, false },
        { false, false, true, true, kLoadingLabelText, true, true },
        { false, false, false, true, kLoadingLabelText, true, false },
        { false, true, false, true, kArtworkUnavailableLabelText, true, false },
        { false, true, true, true, kArtworkUnavailableLabelText, true, false },
        { false, false, true, false, "", false, false },
        { false, true, false, false, "", false, false },
    };
    for (const auto& testCase : cases)
    {
        // The shown column is passed as the ready flag, while the shown skin id stays empty in
        // every row.
        auto status = statusOf (testCase.loading, testCase.shown, false, "silver-console", "", testCase.error ? "failed" : "");
        const auto label = loadingLabelState (status, testCase.pageOpen);
        // Several rows expect the same text, so a failure is identified by its four inputs
        // instead.
        const auto name = juce::String ("shown ") + (testCase.shown ? "1" : "0") + " error " + (testCase.error ? "1" : "0")
                          + " loading " + (testCase.loading ? "1" : "0") + " page " + (testCase.pageOpen ? "1" : "0");
        EXPECT_EQ (label.text, testCase.text) << name;
        EXPECT_EQ (label.visible, testCase.visible) << name;
        EXPECT_EQ (label.animated, testCase.animated) << name;
    }
}

TEST (SkinFallbackNotice, NamesTheStoredSkinOrTheSelectedOne)
{
    EXPECT_EQ (skinFallbackNoticeText ("Night Drive", "black-console"),
               "Skin \"Night Drive\" is not installed on this computer, or could not be read. Showing Black Console; your "
               "choice is kept.");
    // Without a stored name the sentence falls back to an unquoted "The selected skin", and this
    // expansion id is answered with Silver Console.
    EXPECT_EQ (skinFallbackNoticeText ({}, "expansion.other"),
               "The selected skin is not installed on this computer, or could not be read. Showing Silver Console; your "
               "choice is kept.");
    // A claim is remembered between calls, so the first one for an id succeeds and the second is
    // refused. The id is this test's own, since an earlier claim would make the first expectation
    // fail.
    EXPECT_TRUE (claimFallbackNotice ("expansion.status-test-once"));
    EXPECT_FALSE (claimFallbackNotice ("expansion.status-test-once"));
}
} // namespace
} // namespace tarvelo::skin
