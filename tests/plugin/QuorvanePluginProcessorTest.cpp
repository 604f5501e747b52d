#include "plugin/QuorvanePluginProcessor.h"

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
