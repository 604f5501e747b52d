/*
 * Draws the live LED and tab images of the effects page and gives the keys that go with them. A
 * ref is first translated to its main-page counterpart, so one control state can serve both pages.
 * The LED signature gathers the inputs of the LED drawing, letting a caller compare bytes instead
 * of pixels. Images are drawn at kLiveSnapshotScale times the control's size.
 */
#include "skin/effects/EffectsLiveSnapshots.h"

#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvelo::skin::native
{
namespace
{
constexpr const char* kLedSignatureTag = "r17-live-led";
constexpr float kTabFontHeight = 8.0f;
constexpr float kTabTracking = 1.0f;
constexpr float kUnselectedAlpha = 0.5f;
constexpr float kUnderlineInset = 5.0f;
constexpr float kUnderlineRise = 2.0f;
constexpr float kUnderlineThickness = 0.8f;

// Effects-page ref -> the main-page ref it looks like.
constexpr std::array<std::pair<const char*, const char*>, 9> kLiveRefs { {
    { "SH-2417", "SH-653" },
    { "SH-2418", "SH-654" },
    { "MENU-163", "VAL-002" },
    { "BU-307", "BU-040" },
    { "BU-308", "BU-041" },
    { "BU-311", "BU-300" },
    { "BU-312", "BU-304" },
    { "BU-313", "BU-305" },
    { "BU-314", "BU-306" },
} };

juce::Image clearedImage (int width, int height)
{
    // At least one pixel each way, so a control of zero size still gives a valid image. The true
    // clears it to transparent, which the lit LED relies on.
    return juce::Image (juce::Image::ARGB, std::max (1, width), std::max (1, height), true, juce::SoftwareImageType());
}
} // namespace

juce::String liveRefFor (const juce::String& ref)
{
    for (const auto& [from, to] : kLiveRefs)
        if (ref == from)
            return to;
    // A ref outside the table stands for itself.
    return ref;
}

juce::MemoryBlock ledSignature (const juce::String& id, bool lit, double offOpacity, int width, int height)
{
    juce::MemoryOutputStream out (256);
    // writeString ends each text with a null byte, so the id and the tag cannot run into each
    // other.
    out.writeString (id);
    out.writeString (kLedSignatureTag);
    out.writeBool (lit);
    // Written for a lit LED too, although its image ignores the opacity; a change then alters the
    // signature but not the picture.
    out.writeDouble (offOpacity);
    out.writeInt (width);
    out.writeInt (height);
    return out.getMemoryBlock();
}

juce::Image ledSnapshot (bool lit, double offOpacity, int width, int height)
{
    auto image = clearedImage (int (kLiveSnapshotScale) * width, int (kLiveSnapshotScale) * height);
    // Lit means fully transparent and leaves what lies beneath visible; the unlit state lays a
    // black ellipse over it.
    if (lit)
        return image;
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff000000).withAlpha (float (offOpacity)));
    const auto bounds = image.getBounds();
    // Inset by one image pixel on each side, so a 20-pixel width gives an ellipse 18 wide from x
    // 1. The lower limit of 0 covers images under two pixels.
    g.fillEllipse (juce::Rectangle<int> (bounds.getX() + 1, bounds.getY() + 1, std::max (0, bounds.getWidth() - 2),
                                         std::max (0, bounds.getHeight() - 2))
                       .toFloat());
    return image;
}

juce::Image segmentedTabSnapshot (const juce::StringArray& labels, int selected, int width, int height, const ui::UiPalette& palette)
{
    auto image = clearedImage (int (kLiveSnapshotScale) * width, int (kLiveSnapshotScale) * height);
    juce::Graphics g (image);
    // From here on coordinates are in unscaled control units, the font height and underline
    // constants included.
    g.addTransform (juce::AffineTransform::scale (kLiveSnapshotScale));
    // Avoids dividing by zero; with no labels the single segment gets the empty string that
    // StringArray returns for an index out of range.
    const auto count = std::max (1, labels.size());
    const auto segment = float (width) / float (count);
    const auto font = ui::makeFont (kTabFontHeight, 1);
    for (int i = 0; i < count; ++i)
    {
        const auto left = float (i) * segment;
        // An index outside the labels, such as -1, leaves every drawn tab dimmed and without an
        // underline.
        const auto isSelected = i == selected;
        g.setColour (palette.tabInk.withAlpha (isSelected ? 1.0f : kUnselectedAlpha));
        g.fillPath (ui::makeTrackedTextPath (labels[i], font, { left, 0.0f, segment, float (height) }, juce::Justification::centred,
                                             kTabTracking));
        if (! isSelected)
            continue;
        const auto y = float (height) - kUnderlineRise;
        g.setColour (palette.accent);
        // For width 90 and three labels each segment is 30 wide; tab 1 starts at 30 and its
        // underline runs from 35 to 55.
        g.drawLine (left + kUnderlineInset, y, left + segment - kUnderlineInset, y, kUnderlineThickness);
    }
    return image;
}
} // namespace tarvelo::skin::native
