/*
 * Draws one effect card from back to front: a rounded body, its outline, the grip and then the
 * captions, so later layers lie over earlier ones. The lifted state selects the body's alpha and
 * the outline's colour and width, while the grip gets one flag for dragging or lifted. Everything
 * is placed in the strip's own coordinates, with its top left as origin.
 */
#include "pages/rack/EffectStrip.h"

#include <algorithm>
#include <array>

namespace tarvelo::ui
{
namespace
{
constexpr float kCardCorner = 3.0f;
constexpr float kLiftedCardAlpha = 0.92f;
const juce::Colour kIdleOutline (138, 138, 138);
const juce::Colour kLiftedOutline (24, 24, 24);
constexpr float kIdleOutlineWidth = 1.0f;
constexpr float kLiftedOutlineWidth = 1.5f;

// By the caption table's justification values 0, 1 and 2.
const std::array<juce::Justification, 3> kCaptionJustifications { juce::Justification::centred,
                                                                  juce::Justification::centredLeft,
                                                                  juce::Justification::centredRight };

juce::Rectangle<int> areaOf (const RackRectangle& area) { return { area.x, area.y, area.width, area.height }; }
} // namespace

void EffectStrip::paint (juce::Graphics& g)
{
    auto& look = fallback.orEnvironment (environment->lookAndFeel);
    // The inset of half a unit puts the 1.0 wide idle stroke on whole units: at width 294 the card
    // spans 0.5 to 293.5 and the stroke 0 to 294. The max stops a strip of zero size from giving a
    // negative width or height.
    const juce::Rectangle<float> card (0.5f, 0.5f, std::max ((float) getWidth() - 1.0f, 0.0f),
                                       std::max ((float) getHeight() - 1.0f, 0.0f));
    g.setColour (juce::Colours::white.withAlpha (lifted ? kLiftedCardAlpha : 1.0f));
    g.fillRoundedRectangle (card, kCardCorner);
    g.setColour (lifted ? kLiftedOutline : kIdleOutline);
    g.drawRoundedRectangle (card, kCardCorner, lifted ? kLiftedOutlineWidth : kIdleOutlineWidth);

    // The grip is stored in artboard units, so the card's corner is subtracted first: 85, 509 on a
    // card at 64, 500 becomes 21, 9.
    look.drawGripDots (g, areaOf (relativeTo (spec.card, spec.grip)).toFloat(), dragging || lifted);

    for (const auto& caption : captions)
    {
        if (caption.underFluxKnob && ! fluxVisible)
            continue;
        // caption.bounds is drawn without a shift, so it must already be relative to the card. The
        // justification is an unchecked array index.
        look.drawCaption (g, caption.spec.text, areaOf (caption.bounds), caption.spec.size, caption.spec.tracking,
                          caption.spec.opacity, kCaptionJustifications[(size_t) caption.spec.justification]);
    }
}
} // namespace tarvelo::ui
