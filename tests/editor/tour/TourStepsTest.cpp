/*
 * Compares the compact placement of each tour step, once expanded by tourStepLayout, with
 * rectangles written out in full by hand. The comparison returns a text of what differs, so an
 * empty string means a match and a failure names the rectangle. A second test turns the check on
 * itself: it alters the numbers of each row one at a time and expects the comparison to notice.
 * The last test pins a few texts and the bare first step.
 */
#include "editor/tour/TourSteps.h"

#include "editor/tour/FullTourSteps.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
juce::Rectangle<int> toRectangle (const test::FullTourRect& r)
{
    return { r.x, r.y, r.w, r.h };
}

// Where the expansion of one row differs from the written-out rectangles; empty when it does not.
juce::String differences (const TourStepLayout& layout, const test::FullTourStep& full)
{
    juce::String found;
    // The order must match that of full.rects, since the two are compared by index.
    const std::array<juce::Rectangle<int>, 7> expanded { layout.card, layout.caption, layout.title, layout.body,
                                                         layout.skip, layout.back, layout.next };
    for (size_t i = 0; i < expanded.size(); ++i)
        if (expanded[i] != toRectangle (full.rects[i]))
            found << "rectangle " << int (i) << " " << expanded[i].toString() << "; ";
    // The counts are compared first because the loop below uses one index for both lists.
    if (layout.highlights.size() != int (full.highlights.size()))
        found << "highlight count " << layout.highlights.size() << "; ";
    else
        for (size_t i = 0; i < full.highlights.size(); ++i)
            if (layout.highlights[int (i)] != toRectangle (full.highlights[i]))
                found << "highlight " << int (i) << "; ";
    if (layout.clickHighlight != full.hotspot)
        found << "click " << layout.clickHighlight << "; ";
    return found;
}

// Every number of a compact row, so each can be altered in turn.
std::vector<int*> numbersOf (TourStepPlacement& p)
{
    // The pointers lead into p itself, so p must outlive the list and must not be moved while it
    // is in use.
    std::vector<int*> numbers { &p.card.x, &p.card.y, &p.card.w, &p.card.h, &p.captionWidth, &p.titleHeight,
                                &p.bodyY, &p.bodyHeight, &p.nextX, &p.nextWidth, &p.highlightCount, &p.clickHighlight };
    // A backX of 0, as in step 0, is left out of the numbers to alter.
    if (p.backX != 0)
        numbers.push_back (&p.backX);
    // Slots from highlightCount on are not in use, so they are left out.
    for (int i = 0; i < p.highlightCount; ++i)
        for (auto* n : { &p.highlights[size_t (i)].x, &p.highlights[size_t (i)].y, &p.highlights[size_t (i)].w,
                         &p.highlights[size_t (i)].h })
            numbers.push_back (n);
    return numbers;
}
} // namespace

TEST (TourSteps, EachCompactRowExpandsToTheWrittenOutRectangles)
{
    for (int step = 0; step < kTourStepCount; ++step)
        EXPECT_EQ (differences (tourStepLayout (tourSteps()[size_t (step)].placement), test::fullTourSteps()[size_t (step)]), "")
            << "step " << step;
}

TEST (TourSteps, AlteringAnyOneNumberOfACompactRowFailsTheComparison)
{
    for (int step = 0; step < kTourStepCount; ++step)
    {
        // A copy, so the alterations never reach the shared table of steps. The pointer list is
        // built once, before highlightCount itself is altered.
        auto placement = tourSteps()[size_t (step)].placement;
        for (auto* number : numbersOf (placement))
        {
            const auto kept = *number;
            // Raising a full highlightCount would make the expansion read past the last highlight
            // slot, so that one number is lowered by one instead.
            const auto atMost = number == &placement.highlightCount && kept == kTourMaxHighlights;
            *number = atMost ? kept - 1 : kept + 1;
            EXPECT_NE (differences (tourStepLayout (placement), test::fullTourSteps()[size_t (step)]), "")
                << "step " << step;
            *number = kept;
        }
    }
}

TEST (TourSteps, TextsOfTheStepsThatTheDecisionsAndEdgesName)
{
    const auto& steps = tourSteps();
    // The text holds a curly apostrophe outside ASCII, so both sides are decoded as UTF-8 before
    // they are compared.
    EXPECT_EQ (juce::String::fromUTF8 (steps[2].texts.body),
               juce::String::fromUTF8 (u8"In the Sound Banks column on the left, click Signature Presets to see Brisa’s "
                                       u8"selection. You can also choose another bank or search by name."));
    EXPECT_STREQ (steps[0].texts.next, "Start tour");
    EXPECT_STREQ (steps[26].texts.next, "Finish");
    EXPECT_STREQ (steps[6].texts.image, "ballast_jpg");
    EXPECT_STREQ (steps[26].texts.image, "settings_final_jpg");
    EXPECT_EQ (steps[0].placement.backX, 0);
    EXPECT_EQ (steps[0].placement.highlightCount, 0);
}
} // namespace tarvelo::ui
