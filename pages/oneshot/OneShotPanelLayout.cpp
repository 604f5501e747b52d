/*
 * Works out the children's rectangles by cutting strips off one shrinking area: margin, title
 * band, toolbar, then the content left above the status band. SAMPLES and EDIT both get the whole
 * content area, so their rectangles overlap and only one mode's children can be shown at a time.
 * The cut helpers shrink the row they are given, so the order of the calls is the order on screen,
 * inwards from each end.
 */
#include "pages/oneshot/OneShotPanelLayout.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kMargin = 16;
constexpr int kTitleBand = 50;
constexpr int kRowHeight = 30;
constexpr int kToolbarGap = 12;
constexpr int kStatusBand = 18; // the failure text below the content
constexpr int kCloseSize = 28;
constexpr int kCloseFromRight = 52;

// The toolbar, cut from both ends of its row; the label takes what is left between.
constexpr int kBrowseWidth = 100;
constexpr int kEditWidth = 70;
constexpr int kStepWidth = 28;
constexpr int kAuditionWidth = 34;
constexpr int kImportWidth = 80;
constexpr int kClearWidth = 68;
constexpr int kEmptyRight = 68;

constexpr int kListGap = 8;
constexpr int kWaveformHeight = 133;
constexpr int kEditGap = 10;
constexpr int kModeButtonWidth = 168;
constexpr int kModeButtonGap = 8;

constexpr int kSliderColumns = 3;
constexpr int kSliderCellHeight = 52;
constexpr int kSliderInset = 11;
constexpr int kSliderWidth = 181;
constexpr int kSliderHeight = 27;
constexpr int kCaptionAbove = 20;
constexpr int kCaptionHeight = 18;

juce::Rectangle<int> cutLeft (juce::Rectangle<int>& row, int width, int gapAfter)
{
    const auto cut = row.removeFromLeft (width);
    row.removeFromLeft (gapAfter);
    return cut;
}

// Removes the gap first, so it lies to the right of the piece. Gap and width come in the opposite
// order to cutLeft, and swapping them still compiles.
juce::Rectangle<int> cutRight (juce::Rectangle<int>& row, int gapAfter, int width)
{
    row.removeFromRight (gapAfter);
    return row.removeFromRight (width);
}

void layOutToolbar (OneShotPanelLayout& layout, juce::Rectangle<int> row)
{
    layout.browse = cutLeft (row, kBrowseWidth, 6);
    layout.edit = cutLeft (row, kEditWidth, 10);
    layout.previous = cutLeft (row, kStepWidth, 4);
    row.removeFromRight (kEmptyRight);
    layout.clear = cutRight (row, 8, kClearWidth);
    layout.import = cutRight (row, 6, kImportWidth);
    layout.audition = cutRight (row, 6, kAuditionWidth);
    layout.next = cutRight (row, 6, kStepWidth);
    row.removeFromRight (4);
    // At 660 units the label runs from x 234 to 336, 102 units; a narrower panel takes the loss
    // here first.
    layout.sampleName = row;
}

void layOutEditArea (OneShotPanelLayout& layout, juce::Rectangle<int> content)
{
    layout.waveform = content.removeFromTop (kWaveformHeight);
    content.removeFromTop (kEditGap);
    auto buttons = content.removeFromTop (kRowHeight);
    layout.root = cutLeft (buttons, kModeButtonWidth, kModeButtonGap);
    layout.direction = cutLeft (buttons, kModeButtonWidth, kModeButtonGap);
    layout.loopMode = buttons;
    content.removeFromTop (kEditGap);
    // A content width of 628 gives columns of 209, rounded down. Slider 4 sits in column 1, row 1:
    // x = 16 + 209 + 11 = 236, y = 291 + 52 + 20 = 363.
    const auto column = content.getWidth() / kSliderColumns;
    for (int i = 0; i < int (layout.sliders.size()); ++i)
        layout.sliders[size_t (i)] = { content.getX() + column * (i % kSliderColumns) + kSliderInset,
                                       content.getY() + kSliderCellHeight * (i / kSliderColumns) + kCaptionAbove,
                                       kSliderWidth, kSliderHeight };
}
} // namespace

OneShotPanelLayout layOutOneShotPanel (juce::Rectangle<int> bounds)
{
    OneShotPanelLayout layout;
    auto area = bounds.reduced (kMargin);
    layout.close = { bounds.getRight() - kCloseFromRight, area.getY(), kCloseSize, kCloseSize };
    area.removeFromTop (kTitleBand);
    layOutToolbar (layout, area.removeFromTop (kRowHeight));
    area.removeFromTop (kToolbarGap);
    area.removeFromBottom (kStatusBand);
    // A copy, so that area stays whole for layOutEditArea.
    auto browseArea = area;
    layout.category = browseArea.removeFromTop (kRowHeight);
    browseArea.removeFromTop (kListGap);
    layout.list = browseArea;
    layOutEditArea (layout, area);
    return layout;
}

juce::Rectangle<int> sliderCaptionArea (juce::Rectangle<int> slider)
{
    // Undoes the offset layOutEditArea added, so the caption starts at the top of the slider's
    // cell and ends 2 units above the slider.
    return { slider.getX(), slider.getY() - kCaptionAbove, slider.getWidth(), kCaptionHeight };
}
} // namespace tarvelo::ui
