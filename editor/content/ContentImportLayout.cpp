// The import card's placement in its parent, its rows and its painting.
#include "editor/content/ContentImportPanel.h"

#include "editor/text/DarkCard.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr int kMaxWidth = 700;
constexpr int kMaxHeight = 490;
constexpr int kParentMargin = 16;
constexpr int kInset = 20;
constexpr int kTitleRow = 30;
constexpr int kSpinnerSide = 30;
constexpr int kTitleGap = 8;
constexpr int kBelowTitle = 10;
constexpr int kButtonRow = 32;
constexpr int kCancelWidth = 100;
constexpr int kImportWidth = 120;
constexpr int kImportGap = 12;
constexpr int kAudioWidth = 110;
constexpr int kAudioGap = 10;
constexpr int kAboveButtons = 12;
constexpr int kToggleRow = 34;
constexpr int kToggleWidth = 100;
constexpr int kAboveDetails = 8;

// Takes up to `wanted` from what is left and returns it.
int take (int& left, int wanted)
{
    // With `left` at nought, each later call returns 0, so pieces shrink to nothing instead of
    // overlapping or turning negative.
    const auto taken = std::min (left, wanted);
    left -= taken;
    return taken;
}
} // namespace

// Centres the card, keeping 16 free on each side until the maximum size is reached. A 1000 x 600
// parent gives 700 x 490 at (150, 55). The parent's own origin is not added, so the rectangle
// passed must be in its local coordinates, starting at (0, 0).
juce::Rectangle<int> ContentImportPanel::placementIn (juce::Rectangle<int> parent)
{
    const auto width = std::min (parent.getWidth() - 2 * kParentMargin, kMaxWidth);
    const auto height = std::min (parent.getHeight() - 2 * kParentMargin, kMaxHeight);
    return { (parent.getWidth() - width) / 2, (parent.getHeight() - height) / 2, width, height };
}

// Keeps the card centred when its parent is resized; without a parent the bounds stay as they are.
void ContentImportPanel::parentSizeChanged()
{
    if (const auto* parent = getParentComponent())
        setBounds (placementIn (parent->getLocalBounds()));
}

void ContentImportPanel::paint (juce::Graphics& g)
{
    // The rectangle never shrinks below nothing.
    drawDarkCard (g, getLocalBounds().toFloat().reduced (1.0f));
}

void ContentImportPanel::resized()
{
    const auto bounds = getLocalBounds();
    const auto w = std::max (bounds.getWidth() - 2 * kInset, 0);
    const auto h = std::max (bounds.getHeight() - 2 * kInset, 0);
    const auto left = bounds.getX() + kInset;
    const auto top = bounds.getY() + kInset;

    // Heights are claimed in order of importance, not from top to bottom: title, buttons, toggles,
    // and the details get what is left. A 490 high card has h = 450, and 450 - 30 - 10 - 32 - 12 -
    // 34 - 8 leaves 324 for the details. A card that gets lower loses the details first, then the
    // toggles.
    auto rest = h;
    const auto titleHeight = take (rest, kTitleRow);
    const auto spinnerSide = std::min (w, kSpinnerSide);
    spinner.setBounds (left + w - spinnerSide, top, spinnerSide, titleHeight);
    title.setBounds (left, top, w - spinnerSide - std::min (w - spinnerSide, kTitleGap), titleHeight);

    const auto belowTitle = take (rest, kBelowTitle);
    const auto buttonHeight = take (rest, kButtonRow);
    const auto buttonY = top + h - buttonHeight;
    // The button row is shared out the same way, with Cancel first, so it is the last to shrink.
    // At w = 660 Cancel sits at x = 580, Import at 448, and the two audio buttons at 20 and 140
    // from the left.
    auto across = w;
    const auto cancelWidth = take (across, kCancelWidth);
    cancelButton.setBounds (left + w - cancelWidth, buttonY, cancelWidth, buttonHeight);
    const auto importGap = take (across, kImportGap);
    const auto importWidth = take (across, kImportWidth);
    importButton.setBounds (left + w - cancelWidth - importGap - importWidth, buttonY, importWidth, buttonHeight);
    const auto oneShotWidth = take (across, kAudioWidth);
    oneShotButton.setBounds (left, buttonY, oneShotWidth, buttonHeight);
    const auto audioGap = take (across, kAudioGap);
    wavetableButton.setBounds (left + oneShotWidth + audioGap, buttonY, take (across, kAudioWidth), buttonHeight);

    // The result is not needed: taking the gap from `rest` is enough to end the details 12 above
    // the buttons.
    take (rest, kAboveButtons);
    const auto toggleY = top + titleHeight + belowTitle;
    const auto toggleHeight = take (rest, kToggleRow);
    auto toggleRoom = w;
    auto x = left;
    for (auto& toggle : kindToggles)
    {
        // Each toggle gets a quarter of the width but at least 100. At w = 660 that is 165; at w =
        // 300 it is 100, and a toggle after the third gets width 0.
        const auto width = take (toggleRoom, std::max (w / 4, kToggleWidth));
        toggle.setBounds (x, toggleY, width, toggleHeight);
        x += width;
    }

    const auto detailsGap = take (rest, kAboveDetails);
    details.setBounds (left, toggleY + toggleHeight + detailsGap, w, rest);
}
} // namespace tarvelo::ui
