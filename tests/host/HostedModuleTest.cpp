#include "RenderSession.h"
#include "processor/ParameterLookup.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

namespace tarvelo::tools
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto instance = loadModule (QUORVANE_VST3_BUNDLE, kRate, kBlock, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

// The VST3 wrapper publishes each parameter under the hash of its id.
juce::String wrapperIdOf (const juce::String& parameterId)
{
    return juce::String (int (juce::uint32 (parameterId.hashCode()) & 0x7fffffffu));
}
} // namespace

TEST (HostedModule, DescribesAStereoInstrumentWithNoInput)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, QUORVANE_VST3_BUNDLE);
    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->name, "QUORVANE");
    EXPECT_EQ (types[0]->manufacturerName, "Corvo Audio");
    EXPECT_EQ (types[0]->version, "1.2.0");
    EXPECT_TRUE (types[0]->isInstrument);
    EXPECT_EQ (types[0]->category, "Instrument|Synth");

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "QUORVANE");
    EXPECT_EQ (instance->getTotalNumInputChannels(), 0);
    EXPECT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST (HostedModule, ShowsTheParametersInIndexOrderBeforeTheWrappersOwn)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const auto& parameters = instance->getParameters();
    ASSERT_GT (parameters.size(), state::kNumParameters);
    for (int i = 0; i < state::kNumParameters; ++i)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i]);
        ASSERT_NE (hosted, nullptr);
        EXPECT_EQ (hosted->getParameterID(), wrapperIdOf (state::parameterIdText (i))) << "index " << i;
    }
}

TEST (HostedModule, SeveralInstancesLiveAndDieAndStaySilent)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    for (int i = 0; i < 3; ++i)
        instances.push_back (load());
    for (auto& instance : instances)
        ASSERT_NE (instance, nullptr);

    RenderSettings settings;
    settings.seconds = 0.5;
    const auto result = render (*instances[1], testPhrase(), settings);
    EXPECT_EQ (result.audio.getNumSamples(), int (kRate * 0.5));
    EXPECT_EQ (result.peak, 0.0f);

    instances.erase (instances.begin());
    auto again = load();
    ASSERT_NE (again, nullptr);
}
TEST (HostedModule, StateSavedInOneInstanceRestoresIntoAnother)
{
    auto source = load();
    auto target = load();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);

    const auto& parameters = source->getParameters();
    const int changed[] { 0, 49, 300, 505 };
    for (auto index : changed)
        parameters[index]->setValueNotifyingHost (parameters[index]->getDefaultValue() > 0.5f ? 0.0f : 1.0f);

    juce::MemoryBlock saved;
    source->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);
    target->setStateInformation (saved.getData(), int (saved.getSize()));

    for (int i = 0; i < state::kNumParameters; ++i)
        EXPECT_NEAR (target->getParameters()[i]->getValue(), parameters[i]->getValue(), 1.0e-6f) << state::parameterIdText (i);
    juce::MemoryBlock again;
    target->getStateInformation (again);
    EXPECT_EQ (again, saved);

    // Bytes that are no state leave the instance as it was.
    const char junk[] = "not a state at all";
    target->setStateInformation (junk, int (sizeof (junk)));
    juce::MemoryBlock afterJunk;
    target->getStateInformation (afterJunk);
    EXPECT_EQ (afterJunk, saved);
}
} // namespace tarvelo::tools
