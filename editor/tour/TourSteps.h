#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The welcome tour's 27 steps: each step's picture, texts and, in the 1600 x 900 design space of
// the picture, the card with what the card holds and the highlighted regions. A row keeps only the
// numbers that differ between steps; tourStepLayout expands it. [any]
namespace tarvelo::ui
{
inline constexpr int kTourStepCount = 27;
inline constexpr int kTourLastStep = kTourStepCount - 1;
inline constexpr int kTourMaxHighlights = 5;

struct TourRect
{
    int x, y, w, h;
};

struct TourStepTexts
{
    const char* image; // the embedded resource's name
    const char* caption;
    const char* title;
    const char* body;
    const char* next; // the text of "Next" on this step
};

struct TourStepPlacement
{
    TourRect card;
    int captionWidth;
    int titleHeight;
    int bodyY, bodyHeight;
    int backX; // 0: no "Back" on this step
    int nextX, nextWidth;
    std::array<TourRect, kTourMaxHighlights> highlights;
    int highlightCount;
    int clickHighlight; // 1-based; 0: no click acts as "Next"
};

struct TourStep
{
    TourStepTexts texts;
    TourStepPlacement placement;
};

const std::array<TourStep, kTourStepCount>& tourSteps();

// The step's rectangles in design units; back is empty where the step has no "Back".
struct TourStepLayout
{
    juce::Rectangle<int> card, caption, title, body, skip, back, next;
    juce::Array<juce::Rectangle<int>> highlights;
    int clickHighlight = -1; // index into highlights, -1 none
};

TourStepLayout tourStepLayout (const TourStepPlacement& placement);
} // namespace tarvelo::ui
