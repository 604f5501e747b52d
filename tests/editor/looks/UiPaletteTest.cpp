/*
 * Checks the set of interface colours, first as a plain value and then as the one palette shared
 * by the whole process. applyUiPalette replaces that shared palette and reports whether anything
 * changed, and uiPalette reads it back. Because the state outlives a single test, the tests that
 * replace it hold a restorer and compare against a freshly built default palette.
 */
#include "editor/looks/UiPalette.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::ui
{
namespace
{
// Restores the process-wide palette after a test that replaces it.
struct PaletteRestorer
{
    // A copy, not a reference, since the shared palette is about to be replaced. The destructor
    // puts it back even when a fatal assertion leaves the test early.
    UiPalette saved = uiPalette();
    ~PaletteRestorer() { applyUiPalette (saved); }
};
} // namespace

// The order of the rows is part of the test: row i must name the field that colour (i) returns.
// Each colour is read both through its member pointer and by index, so swapping two indices fails
// even if the fields are right.
TEST (UiPalette, DefaultsByNameAndByIndex)
{
    const UiPalette palette;
    const struct
    {
        const char* name;
        juce::Colour UiPalette::*field;
        juce::uint32 argb;
    } fields[] {
        { "ink", &UiPalette::ink, 0xffeee9db },
        { "inkOnPanel", &UiPalette::inkOnPanel, 0xff303330 },
        { "tabInk", &UiPalette::tabInk, 0xffeae2cf },
        { "buttonFill", &UiPalette::buttonFill, 0xff242b2b },
        { "buttonOnFill", &UiPalette::buttonOnFill, 0xff737e74 },
        { "accent", &UiPalette::accent, 0xffffbb79 },
        { "menuAccent", &UiPalette::menuAccent, 0xffef8e84 },
        { "selection", &UiPalette::selection, 0xfff1eadb },
        { "navigationInk", &UiPalette::navigationInk, 0xffeee9db },
        { "macroCaption", &UiPalette::macroCaption, 0xffeee9db },
    };
    // Fatal on purpose, because the loop below indexes the table up to kColourCount and would read
    // past its end if a row were lacking.
    ASSERT_EQ (std::size (fields), size_t (UiPalette::kColourCount));
    for (int i = 0; i < UiPalette::kColourCount; ++i)
    {
        const auto& field = fields[size_t (i)];
        EXPECT_EQ ((palette.*field.field).getARGB(), field.argb) << field.name;
        EXPECT_EQ (palette.colour (i).getARGB(), field.argb) << field.name << " at index " << i;
    }
    EXPECT_EQ (palette.menuAccent.getARGB(), 0xffef8e84u) << "the pages' accent, colour 6";
    EXPECT_EQ (palette.accent.getARGB(), 0xffffbb79u) << "colour 5, the orange";
    // An index outside 0 to 9 falls back to ink. The last entry is the smallest int, written as a
    // subtraction because 2147483648 does not fit in an int.
    for (const auto outside : { 10, -1, 1000, -2147483647 - 1 })
        EXPECT_EQ (palette.colour (outside), palette.ink) << outside;
    EXPECT_FALSE (palette.hasVisualizerColour);
    EXPECT_FALSE (palette.isExpansion);
}

TEST (UiPalette, AReplacedPaletteIsWhatTheNextReadReturns)
{
    PaletteRestorer restorer;
    EXPECT_EQ (uiPalette().colour (6), UiPalette().menuAccent);

    UiPalette skin;
    skin.menuAccent = juce::Colour (0xff102030);
    skin.macroCaption = juce::Colour (0xff405060);
    skin.visualizerColour = juce::Colour (0xff00ff00);
    skin.hasVisualizerColour = true;
    skin.isExpansion = true;
    applyUiPalette (skin);

    const auto& read = uiPalette();
    EXPECT_EQ (read.menuAccent.getARGB(), 0xff102030u);
    EXPECT_EQ (read.colour (9).getARGB(), 0xff405060u);
    EXPECT_EQ (read.colour (0), UiPalette().ink);
    EXPECT_TRUE (read.hasVisualizerColour);
    EXPECT_EQ (read.visualizerColour.getARGB(), 0xff00ff00u);
    EXPECT_TRUE (read.isExpansion);

    applyUiPalette (UiPalette());
    EXPECT_FALSE (uiPalette().isExpansion);
    EXPECT_EQ (uiPalette().menuAccent.getARGB(), 0xffef8e84u);
}
} // namespace tarvelo::ui

namespace tarvelo::ui
{
// Each case starts from the default palette and changes a fresh copy, so the cases don't build on
// each other. Applying the same palette again must report no change. The visualiser colour counts
// only while its flag is set: a green value with the flag off is equal to the default.
TEST (UiPalette, ApplyingReportsWhetherThePaletteChanged)
{
    PaletteRestorer restorer;
    applyUiPalette (UiPalette());
    const auto green = juce::Colour (0xff00ff00);
    const struct
    {
        const char* name;
        std::function<void (UiPalette&)> change;
        bool changed;
    } cases[] {
        { "an equal palette", [] (UiPalette&) {}, false },
        { "menuAccent alone", [] (UiPalette& p) { p.menuAccent = juce::Colour (0xff102030); }, true },
        { "the last colour alone", [] (UiPalette& p) { p.macroCaption = juce::Colour (0xff102030); }, true },
        { "a visualiser colour on one side only", [green] (UiPalette& p) { p.hasVisualizerColour = true; p.visualizerColour = green; }, true },
        { "an absent visualiser colour's value", [green] (UiPalette& p) { p.visualizerColour = green; }, false },
        { "the expansion flag", [] (UiPalette& p) { p.isExpansion = true; }, true },
    };
    for (const auto& testCase : cases)
    {
        UiPalette wanted;
        testCase.change (wanted);
        EXPECT_EQ (applyUiPalette (wanted), testCase.changed) << testCase.name;
        EXPECT_FALSE (applyUiPalette (wanted)) << testCase.name << ", applied twice";
        applyUiPalette (UiPalette());
    }

    // The table compares against a default without a visualiser colour, so the case where both
    // palettes have one needs two applies in a row: green, then blue.
    UiPalette withVisualizer;
    withVisualizer.hasVisualizerColour = true;
    withVisualizer.visualizerColour = green;
    applyUiPalette (withVisualizer);
    withVisualizer.visualizerColour = juce::Colour (0xff0000ff);
    EXPECT_TRUE (applyUiPalette (withVisualizer)) << "both sides have one and the values differ";
    EXPECT_EQ (uiPalette().visualizerColour.getARGB(), 0xff0000ffu);
}
} // namespace tarvelo::ui
