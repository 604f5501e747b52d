/*
 * Renders the label to an image with its timer stopped and again with it running, and compares one
 * pixel of the ring. It then checks that hiding the label stops the timer.
 */
#include "editor/window/LoadingStatusLabel.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

TEST (LoadingStatusLabel, DrawsTheLoadingScreenOnlyWhileItsTimerRuns)
{
    LoadingStatusLabel label;
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff121211));
    label.setColour (juce::Label::textColourId, juce::Colour (0xffef8e84));
    label.setText ("Silver Console", juce::dontSendNotification);
    label.setBounds (0, 0, 1536, 400);
    label.setVisible (true);

    // The ring below the centre is drawn only on the loading screen.
    const auto ringTop = render (label).getPixelAt (768, 200 + 54 - 28);
    // Both renders are sampled at x 768, y 200 + 54 - 28 = 226, so the running timer is the one
    // thing that can change the pixel.
    label.startTimerHz (20);
    const auto loading = render (label);
    EXPECT_NE (loading.getPixelAt (768, 200 + 54 - 28), ringTop);

    label.setVisible (false);
    EXPECT_FALSE (label.isTimerRunning());
}
} // namespace
} // namespace tarvelo::ui
