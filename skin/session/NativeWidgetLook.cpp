/*
 * Turns text and paths into the native look, with colour chosen from the control's type and state.
 * Control text passes from drawControlText, which applies insets, ink and alpha, to
 * drawDisplayText, which takes one of four routes: a symbol mark, glow text, elided text or
 * tracked text. Elided text is then shaped by fitTextPath. Nothing is cached, and a colour set on
 * the graphics context stays set after the call.
 */
#include "skin/session/NativeWidgetLook.h"

#include "editor/controls/ChoiceSelector.h"
#include "editor/looks/SymbolMarks.h"
#include "editor/preview/OscillatorPreview.h"
#include "editor/preview/OscillatorSource.h"
#include "editor/text/ElideText.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/StrokeFont.h"
#include "editor/text/TextPaths.h"
#include "pages/r73/MainPageSources.h"
#include "parameters/ParameterLookup.h"
#include "skin/session/NativeWidgetAreas.h"

#include <algorithm>
#include <string>

namespace tarvelo::skin::native
{
namespace
{
constexpr float kDisabledAlpha = 0.42f;
constexpr int kCentred = juce::Justification::centred;
constexpr float kChevronBoxWidth = 10.0f;
constexpr float kChevronGap = 2.0f;
constexpr float kGridAlpha = 0.17f;
constexpr float kGlowTextStrokeAlpha = 0.09f;
constexpr float kSymbolMarkStroke = 1.2f;

bool isWavetableChoice (const ui::ChoiceSelector& selector)
{
    const auto id = state::parameterIdText (int (selector.getParameterIndex()));
    for (const auto* oscillator : { "osc1", "osc2", "osc3" })
    {
        if (id == juce::String (oscillator) + ".wavetable.table")
            return true;
        // A mode selector counts just while its shown text starts with this word, in any case; the
        // table selector above counts whatever it shows.
        if (id == juce::String (oscillator) + ".mode")
            return selector.getShownText().startsWithIgnoreCase ("Wavetable");
    }
    return false;
}

juce::Path outlineOf (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    // The baseline lies at y = 0, so letters reach into negative y; fitTextPath works from the
    // measured bounds for this reason.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

void drawChevron (const DisplayTextContext& context, juce::Rectangle<float> box)
{
    const auto centre = box.getCentre();
    juce::Path mark;
    mark.startNewSubPath (centre.x - 2.0f, centre.y - 1.0f);
    mark.lineTo (centre.x, centre.y + 1.0f);
    mark.lineTo (centre.x + 2.0f, centre.y - 1.0f);
    context.g.setColour (context.ink.withAlpha (context.alpha));
    context.g.strokePath (mark, juce::PathStrokeType (0.85f));
}
} // namespace

float controlAlpha (const juce::Component& component)
{
    return component.isEnabled() ? 1.0f : kDisabledAlpha;
}

juce::Colour inkFor (const juce::Component& component)
{
    if (const auto* preview = dynamic_cast<const ui044::OscillatorPreview*> (&component))
        return juce::Colour (preview->sourceKind() == ui::kWavetableSource ? kNativeAccent : kNativeInk);
    if (const auto* selector = dynamic_cast<const ui::ChoiceSelector*> (&component))
        return juce::Colour (isWavetableChoice (*selector) ? kNativeAccent : kNativeInk);
    return juce::Colour (kNativeInk);
}

juce::String valuePrefixForRef (const juce::String& ref)
{
    const auto key = ref.toStdString();
    const auto label = ui::r73::geometry::valueBoxLabelOfRef (key);
    return juce::String (std::string (label));
}

juce::String trimValueText (const juce::String& text)
{
    // Without a point the zeros are significant, so "100000" is kept. With one, "10.0000" loses
    // its zeros back to the point and then the point, giving "10"; the zero before the point
    // survives.
    if (! text.containsChar ('.') || ! text.containsOnly ("0123456789+-.") || text.length() <= 5)
        return text;
    return text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

void drawGlowStroke (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    // The widest, faintest pass goes first so that the narrower ones lie on top: a width of 1.05
    // gives strokes of 7.05, 3.25 and 1.05. The first two replace the colour's own alpha; the last
    // keeps it.
    g.setColour (colour.withAlpha (0.07f));
    g.strokePath (path, juce::PathStrokeType (width + 6.0f));
    g.setColour (colour.withAlpha (0.2f));
    g.strokePath (path, juce::PathStrokeType (width + 2.2f));
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawDisplayGrid (juce::Graphics& g, juce::Rectangle<float> area, int columns, int rows)
{
    g.setColour (juce::Colour (kNativeGrid).withAlpha (kGridAlpha));
    // Starts at 1 and stops before the count, which leaves out the outer edges: 8 columns give 7
    // lines. A count of 1 or less gives none, so zero is never a divisor.
    for (int i = 1; i < columns; ++i)
    {
        const auto x = area.getX() + float (i) * area.getWidth() / float (columns);
        g.drawLine (x, area.getY(), x, area.getBottom(), 0.5f);
    }
    for (int i = 1; i < rows; ++i)
    {
        const auto y = area.getY() + float (i) * area.getHeight() / float (rows);
        g.drawLine (area.getX(), y, area.getRight(), y, 0.5f);
    }
}

juce::Path drawDisplayText (const DisplayTextContext& context, juce::String text, juce::Rectangle<float> area, bool glow,
                            bool chevron, float fontHeight, bool elide)
{
    if (wireframe::hasMenuMark (text))
    {
        text = text.dropLastCharacters (1).trimEnd();
        chevron = true;
    }
    if (chevron)
    {
        // The chevron takes its space before the text is laid out, so the text centres in what
        // remains: a width of 60 leaves 48 after the box of 10 and the gap of 2. An area no wider
        // than the box leaves no width for text.
        drawChevron (context, area.removeFromRight (std::min (area.getWidth(), kChevronBoxWidth)));
        area.removeFromRight (std::min (area.getWidth(), kChevronGap));
    }

    const auto colour = context.ink.withAlpha (context.alpha);
    // Set before the symbol call, which is given no colour of its own.
    context.g.setColour (colour);
    if (wireframe::drawSymbolMark (context.g, text, area, kSymbolMarkStroke))
        return {}; // a lone symbol the faces do not carry, stroked as a mark
    if (glow)
    {
        // The faint stroke goes under the fill, at 9% of the alpha. The font height and the elide
        // flag have no effect on this route.
        const auto outline = ui::makeFittedStrokeTextPath (text, area, juce::Justification (kCentred));
        context.g.setColour (context.ink.withAlpha (context.alpha * kGlowTextStrokeAlpha));
        context.g.strokePath (outline, juce::PathStrokeType (1.15f));
        context.g.setColour (colour);
        context.g.fillPath (outline);
        return outline;
    }
    const auto font = ui::makeFont (fontHeight, 1);
    const auto outline = elide ? fitTextPath (ui::elideText (text, font, area.getWidth()), font, area, kCentred)
                               : ui::makeTrackedTextPath (text, font, area, juce::Justification (kCentred), 1.0f);
    context.g.setColour (colour);
    context.g.fillPath (outline);
    return outline;
}

juce::Path drawControlText (juce::Graphics& g, const juce::Component& component, const juce::String& text,
                            const ControlTextStyle& style)
{
    const auto area = insetArea (component.getLocalBounds().toFloat(), { style.left, style.top, style.right, style.bottom });
    return drawDisplayText ({ g, inkFor (component), controlAlpha (component) }, text, area, style.glow, style.chevron,
                            style.fontHeight, style.elide);
}

juce::Path fitTextPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area, int justification)
{
    auto path = outlineOf (text, font);
    const auto bounds = path.getBounds();
    // Empty or blank text has no size to divide by, so its path is returned unscaled and unplaced.
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return path;
    const auto capHeight = outlineOf ("HEIGHT", font).getBounds().getHeight();
    const auto reference = outlineOf ("Wavetable", font).getBounds();
    const auto sy = capHeight / reference.getHeight();
    // Long text is squeezed sideways but short text is not stretched: with sy = 0.9 and an area 40
    // wide, text 50 wide gets 0.8 and text 30 wide gets 0.9.
    const auto sx = std::min (area.getWidth() / bounds.getWidth(), sy);

    float dx = area.getCentreX() - bounds.getCentreX() * sx;
    if ((justification & juce::Justification::left) != 0)
        dx = area.getX() - bounds.getX() * sx;
    else if ((justification & juce::Justification::right) != 0)
        dx = area.getRight() - bounds.getRight() * sx;
    // Uses the reference word's centre, not the text's own, so that texts with and without
    // descenders share a baseline when font and area are the same.
    const auto dy = area.getCentreY() - reference.getCentreY() * sy;
    path.applyTransform (juce::AffineTransform::scale (sx, sy).translated (dx, dy));
    return path;
}
} // namespace tarvelo::skin::native
