/*
 * Builds a font from a typeface, then sets its height.
 */
#include "editor/text/TypefaceFont.h"

namespace tarvelo::ui
{
juce::Font fontWithHeight (const juce::Typeface::Ptr& typeface, float height)
{
    juce::Font font (typeface);
    font.setHeight (height);
    return font;
}
} // namespace tarvelo::ui
