#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The flat display look in which the native skins redraw live controls: light ink on dark, glowing
// strokes over a faint grid, text as filled glyph outlines. [message]
namespace tarvelo::skin::native
{
inline constexpr juce::uint32 kNativeInk = 0xffeae2cf;    // text, graphs, traces, chevrons
inline constexpr juce::uint32 kNativeAccent = 0xffff6255; // wavetable choices, glide bank mark, held key
inline constexpr juce::uint32 kNativeAmber = 0xffffbb79;  // lit switch dot, dice, button marks, handles
inline constexpr juce::uint32 kNativeGrid = 0xff77978a;   // grid lines

// 1 for an enabled control, else 0.42; it replaces a colour's alpha where a drawing is "at alpha".
[[nodiscard]] float controlAlpha (const juce::Component& component);

// The accent for a wavetable preview, a wavetable-table selector and an oscillator-mode selector
// showing a wavetable mode; the ink for everything else.
[[nodiscard]] juce::Colour inkFor (const juce::Component& component);

// "OCT", "SEMI", "FINE", "VOICES" or "POSITION" for the oscillator value boxes, empty for any other ref.
[[nodiscard]] juce::String valuePrefixForRef (const juce::String& ref);

// A numeric value text longer than 5 characters with a point loses its trailing zeros and then
// its trailing points ("12.500" -> "12.5", "-0.000" -> "-0"); any other text is kept.
[[nodiscard]] juce::String trimValueText (const juce::String& text);

// Two faint wide passes, then the path itself with curved joints and rounded ends.
void drawGlowStroke (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width);

// The inner lines of a columns x rows grid over the area, 0.5 wide.
void drawDisplayGrid (juce::Graphics& g, juce::Rectangle<float> area, int columns, int rows);

struct DisplayTextContext
{
    juce::Graphics& g;
    juce::Colour ink;
    float alpha;
};

// Text in the ink at the alpha. A trailing U+25BE (and the blanks before it) becomes the chevron
// box at the area's right; glow text is the stroke font, else the font of that height, elided to
// the area or tracked into it. Returns the outline it filled, in the graphics' coordinates.
juce::Path drawDisplayText (const DisplayTextContext& context, juce::String text, juce::Rectangle<float> area, bool glow,
                            bool chevron, float fontHeight, bool elide);

struct ControlTextStyle
{
    float left, top, right, bottom; // insets of the control's local bounds
    float fontHeight;
    bool chevron = false;
    bool elide = false;
    bool glow = false;
};

// drawDisplayText in the control's ink at its alpha, in its local bounds less the insets.
juce::Path drawControlText (juce::Graphics& g, const juce::Component& component, const juce::String& text,
                            const ControlTextStyle& style);

// The text's outline in the font, scaled vertically as "HEIGHT" stands to "Wavetable" and
// horizontally by the same or less to fit the width, placed left, right or centred by the
// justification's flags and centred vertically on the scaled "Wavetable". Empty for empty text.
[[nodiscard]] juce::Path fitTextPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                                      int justification);
} // namespace tarvelo::skin::native
