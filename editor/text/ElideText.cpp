#include "editor/text/ElideText.h"

namespace tarvelo::ui
{
namespace
{
constexpr const char* kEllipsis = "...";
}

// The width of a start of the text followed by "..." never shrinks as the start grows, so the
// longest one that fits is found by bisection: a long text costs log n measurements, not n.
juce::String elideText (const juce::String& text, const juce::Font& font, float width)
{
    if (width <= 0.0f)
        return {};
    if (font.getStringWidthFloat (text) <= width)
        return text;
    if (font.getStringWidthFloat (juce::String (kEllipsis)) > width)
        return {};

    const auto fits = [&] (int length) { return font.getStringWidthFloat (text.substring (0, length) + kEllipsis) <= width; };
    int kept = 0;                 // fits (the empty start fits, since "..." does)
    int tooLong = text.length(); // the whole text with "..." is wider than the text alone
    while (tooLong - kept > 1)
    {
        const auto middle = kept + (tooLong - kept) / 2;
        (fits (middle) ? kept : tooLong) = middle;
    }
    return text.substring (0, kept).trimCharactersAtEnd (" ") + kEllipsis;
}
} // namespace tarvelo::ui
