/*
 * Shows the tour one step at a time: setStep loads a step's picture and texts, then resized and
 * paint place everything from the same step table and screen mapping, which keeps labels,
 * highlights and card aligned at any size. Back, Next, the arrow keys and a click in a step's
 * marked highlight change the step through setStep. Going past the last step, skipping or pressing
 * Escape hides the component, and hiding drops the picture. show begins again at step 0, or leaves
 * the start to the timer while readyCheck refuses.
 */
#include "editor/tour/WelcomeTour.h"

#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TypefaceFont.h"
#include "editor/tour/TourImages.h"
#include "editor/tour/TourSteps.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvelo::ui
{
namespace
{
constexpr juce::uint32 kBackground = 0xff191819;
// ARGB: alpha 0x8f is 143 of 255, so a dimmed part of the picture keeps about 44 % of its own
// colour.
constexpr juce::uint32 kDimming = 0x8f090808;
constexpr juce::uint32 kHighlightEdge = 0xffff6c60;
constexpr juce::uint32 kCardFill = 0xff292526;
constexpr juce::uint32 kCardEdge = 0xff725b58;
constexpr juce::uint32 kAccentStrip = 0xffec605b;
constexpr juce::uint32 kText = 0xfff5f5f5;
constexpr juce::uint32 kCaptionText = 0xffff948a;
constexpr juce::uint32 kSkipColour = 0xff302a2b;
constexpr juce::uint32 kBackColour = 0xff393536;
constexpr juce::uint32 kNextColour = 0xffa92e32;

// In design units, scaled by t.
constexpr float kCaptionFontHeight = 14.0f;
constexpr float kTitleFontHeight = 31.0f;
constexpr float kBodyFontHeight = 20.0f;
constexpr float kCaptionEndInset = 24.0f;
constexpr float kHighlightCorner = 3.0f;
constexpr float kCardCorner = 9.0f;
constexpr float kStripInset = 5.0f;
constexpr float kStripHeight = 4.0f;

// Bold texts in Inter Medium, plain ones in Inter Regular, at the framework's font height.
juce::Font tourFont (float height, bool bold)
{
    return fontWithHeight (embeddedTypeface (FontFamily::secondary, bold ? 1 : 0), height);
}

void setUpLabel (juce::Label& label, juce::uint32 colour)
{
    label.setJustificationType (juce::Justification::centredLeft);
    // Without the label's default border the text starts exactly at the left edge of its mapped
    // rectangle.
    label.setBorderSize ({});
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    // Clicks pass through to the tour, so mouseUp also sees those that land on a text.
    label.setInterceptsMouseClicks (false, false);
}

// Needs a step from 0 to kTourLastStep, as the index is not checked here; setStep's clamp keeps
// the member in that range.
const TourStep& stepAt (int step)
{
    return tourSteps()[size_t (step)];
}

juce::String text (const char* utf8)
{
    // juce::String's plain const char* constructor expects ASCII, so texts with other characters
    // have to come in this way.
    return juce::String::fromUTF8 (utf8);
}
} // namespace

WelcomeTour::WelcomeTour() : WelcomeTour (standardTourInstallPlaces()) {}

// Leaves the tour hidden and its labels empty until show runs. The timer fires every 180 ms until
// timerCallback stops it or sets another interval.
WelcomeTour::WelcomeTour (TourInstallPlaces placesToUse) : places (std::move (placesToUse))
{
    setComponentID ("quorvane.welcomeTour");
    setAlwaysOnTop (true);
    setWantsKeyboardFocus (true);

    setUpLabel (caption, kCaptionText);
    setUpLabel (title, kText);
    setUpLabel (body, kText);
    for (auto* label : { &caption, &title, &body })
        addAndMakeVisible (*label);

    const std::array<std::pair<juce::TextButton*, juce::uint32>, 3> buttons {
        { { &back, kBackColour }, { &next, kNextColour }, { &skip, kSkipColour } }
    };
    for (auto [button, colour] : buttons)
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (colour));
        addAndMakeVisible (*button);
    }
    back.onClick = [this] { setStep (step - 1); };
    next.onClick = [this] { goNext(); };
    skip.onClick = [this] { setVisible (false); };

    startTimer (kFirstCheckMs);
}

void WelcomeTour::show()
{
    if (readyCheck && ! readyCheck())
    {
        // Makes timerCallback call show again once readyCheck agrees, instead of going on with the
        // installation id check.
        pendingShow = true;
        startTimer (kReadyRetryMs);
        return;
    }
    pendingShow = false;
    // Filled before it becomes visible, so the first paint already has step 0 and its picture.
    setStep (0);
    setVisible (true);
    // Raises the tour without taking the keyboard focus.
    toFront (false);
}

void WelcomeTour::setStep (int n)
{
    step = std::clamp (n, 0, kTourLastStep);
    const auto& texts = stepAt (step).texts;
    const auto name = text (texts.image);
    // Neighbouring steps with the same picture share one load. The name is kept even if the loaded
    // image is invalid, so that load is not repeated until the name changes or the tour is hidden.
    if (name != imageName)
    {
        image = loadTourImage (name);
        imageName = name;
    }
    caption.setText (text (texts.caption), juce::dontSendNotification);
    title.setText (text (texts.title), juce::dontSendNotification);
    body.setText (text (texts.body), juce::dontSendNotification);
    back.setVisible (step > 0);
    next.setButtonText (text (texts.next));
    // A new step moves the card and texts although the component's size is unchanged, so JUCE
    // would not call this by itself.
    resized();
    repaint();
}

void WelcomeTour::goNext()
{
    if (step >= kTourLastStep)
        setVisible (false);
    else
        setStep (step + 1);
}

bool WelcomeTour::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        setVisible (false);
        return true;
    }
    if (key == juce::KeyPress::rightKey)
    {
        goNext();
        return true;
    }
    // On step 0 the left key is not consumed and falls through to false, which lets JUCE offer it
    // to the parent.
    if (key == juce::KeyPress::leftKey && step > 0)
    {
        setStep (step - 1);
        return true;
    }
    return false;
}

void WelcomeTour::mouseUp (const juce::MouseEvent& event)
{
    const auto layout = tourStepLayout (stepAt (step).placement);
    if (layout.clickHighlight < 0)
        return;
    // Uses the same mapping as paint, so the clickable area is the highlight as drawn. The point
    // of release counts, not where the press began.
    if (screenMapping().map (layout.highlights[layout.clickHighlight]).contains (event.getPosition()))
        goNext();
}

void WelcomeTour::visibilityChanged()
{
    if (isVisible())
        return;
    image = {};
    // Must be cleared together with the image: setStep compares names, and a kept name would leave
    // the next show without a picture.
    imageName.clear();
}

TourScreenMapping WelcomeTour::screenMapping() const
{
    return tourScreenMapping (getWidth(), getHeight());
}

void WelcomeTour::resized()
{
    const auto mapping = screenMapping();
    const auto t = mapping.t;
    // setStep can run before the tour has a size; bounds and fonts then stay as they are until a
    // usable scale arrives.
    if (t <= 0.0f)
        return;
    const auto layout = tourStepLayout (stepAt (step).placement);
    const auto card = mapping.map (layout.card);
    // The caption's right end follows the card, not its own layout width: at t = 0.5 and a card
    // ending at x = 800 it ends at 788.
    caption.setBounds (mapping.map (layout.caption).withRight (card.getRight() - juce::roundToInt (kCaptionEndInset * t)));
    title.setBounds (mapping.map (layout.title));
    body.setBounds (mapping.map (layout.body));
    skip.setBounds (mapping.map (layout.skip));
    back.setBounds (mapping.map (layout.back));
    next.setBounds (mapping.map (layout.next));
    caption.setFont (tourFont (kCaptionFontHeight * t, true));
    title.setFont (tourFont (kTitleFontHeight * t, true));
    body.setFont (tourFont (kBodyFontHeight * t, false));
}

void WelcomeTour::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (kBackground));
    const auto mapping = screenMapping();
    const auto t = mapping.t;
    if (image.isValid())
        g.drawImage (image, mapping.area.toFloat(), juce::RectanglePlacement::stretchToFit);

    const auto layout = tourStepLayout (stepAt (step).placement);
    juce::Array<juce::Rectangle<int>> highlights;
    for (const auto& h : layout.highlights)
        highlights.add (mapping.map (h));
    {
        // Cutting the highlights out of the clip region leaves them undimmed. The saved state ends
        // with this block, so the edges and the card are drawn unclipped.
        const juce::Graphics::ScopedSaveState saved (g);
        for (const auto& h : highlights)
            g.excludeClipRegion (h);
        g.setColour (juce::Colour (kDimming));
        g.fillRect (mapping.area);
    }
    g.setColour (juce::Colour (kHighlightEdge));
    for (const auto& h : highlights)
        g.drawRoundedRectangle (h.toFloat(), kHighlightCorner * t, kHighlightCorner * t);

    // Drawn after the dimming and the highlights, so the card covers them where they overlap; the
    // child labels and buttons come on top.
    const auto card = mapping.map (layout.card).toFloat();
    g.setColour (juce::Colour (kCardFill));
    g.fillRoundedRectangle (card, kCardCorner * t);
    g.setColour (juce::Colour (kCardEdge));
    g.drawRoundedRectangle (card, kCardCorner * t, t);
    g.setColour (juce::Colour (kAccentStrip));
    // At t = 0.5 a card 400 wide gets a strip 395 wide and 2 high; the minimum keeps the strip
    // inside a very low card.
    g.fillRect (juce::Rectangle<float> (card.getX() + kStripInset * t, card.getY(), card.getWidth() - 2.0f * kStripInset * t,
                                        std::min (card.getHeight(), kStripHeight * t)));
}
} // namespace tarvelo::ui
