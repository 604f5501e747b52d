#include "plugin/QuorvanePluginProcessor.h"

#include "editor/text/EmbeddedFonts.h"

#include <gtest/gtest.h>

#include <memory>

TEST (QuorvanePluginProcessor, OpensTheEditorOfItsOwnProcessor)
{
    QuorvanePluginProcessor processor;
    EXPECT_TRUE (processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getAudioProcessor(), &processor);
}

TEST (QuorvanePluginProcessor, TheEditorDrawsFrameworkTextInTheEmbeddedFace)
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (nullptr);
    QuorvanePluginProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    const auto typeface = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), tarvelo::ui::embeddedTypeface (tarvelo::ui::FontFamily::secondary, 0)->getName());
}
