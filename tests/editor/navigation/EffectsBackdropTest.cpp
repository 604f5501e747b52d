/*
 * Checks that the backdrop answers a plain Escape through its callback and paints its area in one
 * solid colour. Keys are passed straight to keyPressed, so no window or focus is needed.
 */
#include "editor/navigation/EffectsBackdrop.h"

#include <gtest/gtest.h>

namespace tarvelo::ui::test
{
TEST (EffectsBackdrop, OnlyAPlainEscapeIsUsedAndOnlyWhileOnEscapeIsSet)
{
    EffectsBackdrop backdrop;
    EXPECT_TRUE (backdrop.isOpaque());
    EXPECT_TRUE (backdrop.getWantsKeyboardFocus());
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    EXPECT_FALSE (backdrop.keyPressed (escape)) << "no callback, not used";

    int escapes = 0;
    backdrop.onEscape = [&] { ++escapes; };
    struct Case
    {
        juce::KeyPress key;
        bool used;
    };
    const Case cases[] {
        { escape, true },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::returnKey), false },
        { juce::KeyPress ('q'), false },
    };
    for (const auto& c : cases)
    {
        // The counter runs across all cases, so each is judged by its difference. An unused key
        // must return false, which lets JUCE offer it to the parent component.
        const auto before = escapes;
        EXPECT_EQ (backdrop.keyPressed (c.key), c.used) << c.key.getTextDescription();
        EXPECT_EQ (escapes - before, c.used ? 1 : 0) << c.key.getTextDescription();
    }
}

TEST (EffectsBackdrop, PaintsItsFillOverItsWholeArea)
{
    EffectsBackdrop backdrop;
    backdrop.setBounds (0, 0, 8, 6);
    const auto image = backdrop.createComponentSnapshot (backdrop.getLocalBounds());
    // The first and last pixels of the 8 by 6 area are included because an opaque component has to
    // cover all of its bounds.
    for (auto [x, y] : { std::pair { 0, 0 }, { 7, 5 }, { 3, 2 } })
        EXPECT_EQ (image.getPixelAt (x, y).getARGB(), 0xffe5e1d7u) << x << "," << y;
}
} // namespace tarvelo::ui::test
