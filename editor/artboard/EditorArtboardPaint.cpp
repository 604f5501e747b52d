#include "editor/artboard/EditorArtboard.h"

#include "parameters/ParameterIndices.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
const juce::Colour kOutlineColour { 24, 24, 24 };
const juce::Colour kFrameColour { 138, 138, 138 };
const juce::Colour kCheekColour { 245, 245, 245 };
const juce::Colour kOutputBoxFill { 0xffe9e9e9 };
const juce::Colour kOutputBoxOutline { 0xff777777 };
constexpr float kPanelRadius = 6.0f, kFrameRadius = 3.0f, kOutputBoxRadius = 1.0f;
constexpr float kOutlineWidth = 2.0f, kFrameWidth = 1.0f;
constexpr float kCaptionAlpha = 0.8f, kFaintCaptionAlpha = 0.2f;
constexpr int kNumOscillatorGlideCaptions = 3;

// A 1-unit line drawn inside the rectangle's edge pixels.
void strokeInside (juce::Graphics& g, const DesignRect& r, juce::Colour colour, float radius, float width)
{
    g.setColour (colour);
    g.drawRoundedRectangle (toRectangle (r).toFloat().reduced (width * 0.5f), radius, width);
}

void fillAndOutline (juce::Graphics& g, const DesignRect& r, juce::Colour fill, juce::Colour outline, float radius,
                     float width)
{
    g.setColour (fill);
    g.fillRoundedRectangle (toRectangle (r).toFloat(), radius);
    strokeInside (g, r, outline, radius, width);
}

void drawCaption (wireframe::QuorvaneLookAndFeel& look, juce::Graphics& g, const CaptionSpec& caption, float alpha)
{
    look.drawCaption (g, juce::String (caption.text.data(), caption.text.size()), toRectangle (caption.area),
                      caption.height, 0.0f, alpha, juce::Justification::centred);
}
} // namespace

void EditorArtboard::setBackgroundPainter (std::function<void (juce::Graphics&)> painter)
{
    backgroundPainter = std::move (painter);
    repaint();
}

void EditorArtboard::paint (juce::Graphics& g)
{
    if (backgroundPainter)
        backgroundPainter (g);
    else
        paintWireframe (g);
}

void EditorArtboard::paintWireframe (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    fillAndOutline (g, kWireframePanel, juce::Colours::white, kOutlineColour, kPanelRadius, kOutlineWidth);
    for (const auto& frame : kSectionFrames)
        strokeInside (g, frame, kFrameColour, kFrameRadius, kFrameWidth);
    fillAndOutline (g, kOutputBox, kOutputBoxFill, kOutputBoxOutline, kOutputBoxRadius, kFrameWidth);
    drawCaption (*lookAndFeel, g, kOutputCaption, kCaptionAlpha);
    for (const auto& cheek : kCheeks)
        fillAndOutline (g, cheek, kCheekColour, kOutlineColour, kPanelRadius, kOutlineWidth);

    for (const auto& caption : kWireframeCaptions)
        if (! isInsideRackCard (toRectangle (caption.area)))
            drawCaption (*lookAndFeel, g, caption, kCaptionAlpha);

    if (environment.normalisedValue (static_cast<preview::Control> (state::kVoiceGlideModeIndex)) >= 0.5f)
        for (int osc = 0; osc < kNumOscillatorGlideCaptions; ++osc)
            lookAndFeel->drawCaption (g, "OSC " + juce::String (osc + 1),
                                      toRectangle (kFirstOscillatorGlideCaption).translated (kOscillatorGlideCaptionStep * osc, 0),
                                      kGlideCaption.height, 0.0f, kFaintCaptionAlpha, juce::Justification::centred);
    else
        drawCaption (*lookAndFeel, g, kGlideCaption, kCaptionAlpha);

    for (std::size_t channel = 0; channel < kMeterBars.size(); ++channel)
        lookAndFeel->drawLevelMeter (g, toRectangle (kMeterBars[channel]).toFloat(), meters.shown (channel));
}
} // namespace tarvelo::ui
