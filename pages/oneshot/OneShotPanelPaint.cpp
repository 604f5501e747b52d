// The panel's layout and painting: the card, the title, the divider, the slider captions, the
// failure text and the list rows.
#include "pages/oneshot/OneShotPanel.h"

#include "editor/looks/DarkColours.h"
#include "editor/looks/UiPalette.h"
#include "editor/text/DarkCard.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/oneshot/HairlineBox.h"
#include "pages/oneshot/OneShotPanelLayout.h"
#include "pages/oneshot/OneShotPanelTexts.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kMargin = 16;
constexpr float kTitleHeight = 12.0f;
constexpr int kTitleTop = 16;
constexpr int kTitleBox = 28;
// Taken from the width while the box starts at kMargin, so the title ends 68 pixels before the
// right edge (84 - 16).
constexpr int kTitleRightSpace = 84;
constexpr float kDividerY = 58.0f;
constexpr float kCaptionHeight = 8.5f;
constexpr float kErrorHeight = 9.0f;
// Measured from the bottom edge up to the top of the text box; with a box 18 high, 5 pixels stay
// free below it.
constexpr int kErrorFromBottom = 23;
constexpr int kErrorBox = 18;

constexpr float kRowTextHeight = 9.0f;
constexpr int kAccentBarWidth = 3;
constexpr int kNameLeft = 11;
// The name ends at width - 144 (11 - 155) and the category starts at width - 140, which leaves 4
// pixels between the columns. Change these offsets together.
constexpr int kNameRightSpace = 155;
constexpr int kCategoryFromRight = 140;
constexpr int kCategoryWidth = 130;

// Fills glyph outlines with the current colour, so the caller must call setColour() first. The
// font comes in as an argument; the one set on the graphics context plays no part.
void fillText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<int> area)
{
    g.fillPath (makeTextPath (text, font, area.toFloat(), juce::Justification::centredLeft));
}

juce::String captionOf (int index, double value)
{
    // Slider values are fractions shown as percentages: index 0 with 0.25 gives "START  25.00%".
    return juce::String (kOneShotSliderTexts[index].name) + "  " + juce::String (value * 100.0, 2) + "%";
}
} // namespace

void OneShotPanel::resized()
{
    const auto layout = layOutOneShotPanel (getLocalBounds());
    const std::pair<juce::Component*, juce::Rectangle<int>> placed[] {
        { &browse, layout.browse },     { &edit, layout.edit },       { &previous, layout.previous },
        { &sampleName, layout.sampleName }, { &next, layout.next }, { &audition, layout.audition },
        { &import, layout.import },     { &clear, layout.clear },     { &closeButton, layout.close },
        { &category, layout.category }, { &list, layout.list },       { &waveform, layout.waveform },
        { &root, layout.root },         { &direction, layout.direction }, { &loopMode, layout.loopMode },
    };
    for (const auto& [component, bounds] : placed)
        component->setBounds (bounds);
    // Sliders, their layout rectangles and kOneShotSliderTexts share one index order.
    for (int i = 0; i < kSliderCount; ++i)
        sliders[size_t (i)].setBounds (layout.sliders[size_t (i)]);
}

void OneShotPanel::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    // The card goes first because everything after it is drawn on top.
    drawDarkCard (g, hairlineBox (getLocalBounds()));
    g.setColour (dark::text);
    // The oscillator index counts from zero, so oscillator 0 is titled "ONE-SHOT / OSC 1".
    fillText (g, kTitlePrefix + juce::String (oscillator + 1), makeFont (kTitleHeight, 0),
              { kMargin, kTitleTop, width - kTitleRightSpace, kTitleBox });
    g.setColour (dark::line);
    g.drawHorizontalLine (int (kDividerY), float (kMargin), float (width - kMargin));
    if (editMode)
    {
        g.setColour (dark::headerText);
        const auto font = makeUiFont (kCaptionHeight, 0);
        for (int i = 0; i < kSliderCount; ++i)
        {
            // Text and position both come from the slider at paint time, so a changed value shows
            // in its caption only once the panel is repainted.
            const auto& slider = sliders[size_t (i)];
            fillText (g, captionOf (i, slider.getValue()), font, sliderCaptionArea (slider.getBounds()));
        }
    }
    if (preview != nullptr && ! preview->message.empty())
    {
        g.setColour (uiPalette().menuAccent);
        g.setFont (makeUiFont (kErrorHeight, 0));
        g.drawFittedText (juce::String::fromUTF8 (preview->message.c_str()),
                          { kMargin, getHeight() - kErrorFromBottom, width - 2 * kMargin, kErrorBox },
                          juce::Justification::centredLeft, 1);
    }
}

void OneShotPanel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A ListBox may ask for rows beyond the end of the list to be painted; those are left blank.
    if (row < 0 || row >= int (visibleRows.size()))
        return;
    // Rows index the filtered list, whose entries are indices into the library: with visibleRows {
    // 4, 9 }, row 1 draws library[9]. Both must stay in step when either is rebuilt.
    const auto& entry = library[visibleRows[size_t (row)]];
    g.fillAll (selected ? dark::highlight : dark::card);
    if (selected)
    {
        g.setColour (uiPalette().menuAccent);
        g.fillRect (0, 0, kAccentBarWidth, height);
    }
    g.setColour (dark::text);
    fillText (g, juce::String::fromUTF8 (entry.name.c_str()), makeUiFont (kRowTextHeight, selected ? 1 : 0),
              { kNameLeft, 0, width - kNameRightSpace, height });
    g.setColour (dark::headerText);
    fillText (g, juce::String::fromUTF8 (entry.category.c_str()), makeUiFont (kRowTextHeight, 0),
              { width - kCategoryFromRight, 0, kCategoryWidth, height });
}
} // namespace tarvelo::ui
