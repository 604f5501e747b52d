/*
 * Paints the card's frame, heading and well, and inside the well either one status text or the
 * piano roll. Coordinates are in design units: paint applies the scale once as a transform, and
 * paintPreview depends on it being in place.
 */
#include "editor/onenote/MidiExportCard.h"

#include "editor/looks/DarkColours.h"
#include "editor/onenote/MidiExportTexts.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>

namespace tarvelo::onenote
{
namespace
{
const juce::Colour kOutline { 0xff454541 };
const juce::Colour kWell { 0xff10100f };
const juce::Colour kWellOutline { 0xff3c3b38 };

const juce::Rectangle<float> kTitleArea { 24.0f, 19.0f, 430.0f, 24.0f };
const juce::Rectangle<float> kSubtitleArea { 24.0f, 49.0f, 472.0f, 20.0f };
const juce::Rectangle<float> kWellArea { 24.0f, 133.0f, 472.0f, 117.0f };
const juce::Rectangle<float> kPreparingArea { 38.0f, 200.0f, 444.0f, 24.0f };
const juce::Rectangle<float> kMessageArea { 38.0f, 156.0f, 444.0f, 70.0f };
const juce::Rectangle<float> kNoNotesArea { 38.0f, 173.0f, 444.0f, 32.0f };
constexpr float kCardCorner = 3.0f;
constexpr float kWellCorner = 4.0f;
constexpr int kMessageLines = 3;

// The piano roll inside the well.
constexpr float kRollLeft = 38.0f;
constexpr float kRollWidth = 444.0f;
constexpr float kRollTop = 148.0f;
constexpr float kRollHeight = 87.0f;
// Lower limit for bar width and height alike, so brief notes and wide pitch ranges stay visible.
constexpr float kShortestBar = 1.5f;

void drawTextLine (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                   juce::Justification justification)
{
    // Fills with the current colour, which the caller sets beforehand.
    g.fillPath (ui::makeTextPath (text, font, area, justification));
}

juce::Font bodyFont()
{
    return ui::makeUiFont (8.0f, 0);
}
} // namespace

void MidiExportCard::paint (juce::Graphics& g)
{
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setColour (ui::dark::card);
    g.fillRect (juce::Rectangle<float> (float (kDesignWidth), float (kDesignHeight)));
    g.setColour (kOutline);
    // Inset by half a unit so the one-unit stroke stays inside the card.
    g.drawRoundedRectangle ({ 0.5f, 0.5f, float (kDesignWidth) - 1.0f, float (kDesignHeight) - 1.0f }, kCardCorner, 1.0f);

    g.setColour (ui::dark::text);
    drawTextLine (g, exportcard::kTitle, ui::makeFont (10.0f, 0), kTitleArea, juce::Justification::centredLeft);
    g.setColour (ui::dark::headerText);
    drawTextLine (g, exportcard::kSubtitle, bodyFont(), kSubtitleArea, juce::Justification::centredLeft);

    g.setColour (kWell);
    g.fillRoundedRectangle (kWellArea, kWellCorner);
    g.setColour (kWellOutline);
    g.drawRoundedRectangle (kWellArea, kWellCorner, 1.0f);
    paintPreview (g);
}

// The order of the checks is the priority: preparing hides a message, and a message hides the
// notes.
void MidiExportCard::paintPreview (juce::Graphics& g) const
{
    g.setColour (ui::dark::headerText);
    if (preparing)
        return drawTextLine (g, exportcard::kPreparingPreview, bodyFont(), kPreparingArea, juce::Justification::centred);
    if (message.isNotEmpty())
    {
        // Messages can be long, so unlike the single-line texts they may wrap, up to
        // kMessageLines.
        g.setFont (bodyFont());
        return g.drawFittedText (message, kMessageArea.toNearestInt(), juce::Justification::centred, kMessageLines);
    }
    // Must precede the pitch search, whose iterators are dereferenced and need at least one note.
    if (notes.empty())
        return drawTextLine (g, exportcard::kNoNotesPreview, bodyFont(), kNoNotesArea, juce::Justification::centred);

    const auto [low, high] = std::minmax_element (notes.begin(), notes.end(), [] (const auto& a, const auto& b)
                                                  { return a.noteNumber < b.noteNumber; });
    const auto top = high->noteNumber;
    // Rows from lowest to highest pitch, both included: notes 60 to 71 give 12 rows of 7.25 units,
    // and bars 6.25 high after the one-unit gap.
    const auto range = float (std::max (top - low->noteNumber + 1, 1));
    const auto barHeight = std::max (kRollHeight / range - 1.0f, kShortestBar);
    const auto span = std::max (length, 1.0);
    for (const auto& note : notes)
    {
        // A start of 480 in a span of 1920 lands at 38 + 0.25 * 444 = 149. The width is raised to
        // the minimum first and then cut at the roll's right edge, so the cut wins.
        const auto x = kRollLeft + float (note.start / span) * kRollWidth;
        const auto width = std::min (std::max (float (note.length / span) * kRollWidth, kShortestBar),
                                     kRollLeft + kRollWidth - x);
        // Velocity 0..1 becomes opacity 0.4..1, which keeps quiet notes readable.
        g.setColour (ui::dark::accent.withAlpha (note.velocity * 0.6f + 0.4f));
        g.fillRect (x, kRollTop + float (top - note.noteNumber) * kRollHeight / range, width, barHeight);
    }
}
} // namespace tarvelo::onenote
