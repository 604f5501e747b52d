/*
 * Loads the bundle with an environment variable naming the factory preset folder and checks which
 * state a new instance starts in. The helper returns the decoded state tree and fills in the
 * parameter values; the test runs it once with the real library and once with a folder it never
 * creates.
 */
#include "RenderSession.h"
#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"
#include "state/PresetSelection.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::tools
{
namespace
{
// The component state of a fresh instance created with this factory folder.
juce::ValueTree freshStateWith (const juce::File& factoryFolder, std::vector<float>& values)
{
    // Must be set before the module is loaded. As the first local it is also destroyed last, so it
    // still applies while the instance is torn down.
    const test::ScopedEnvironment variable ("QUORVANE_PRESET_FACTORY_FOLDER", factoryFolder.getFullPathName().toStdString());
    juce::String error;
    auto instance = loadModule (QUORVANE_VST3_BUNDLE, 48000.0, 256, error);
    EXPECT_NE (instance, nullptr) << error;
    // The empty tree has no properties, so the caller's assertions stop the test.
    if (instance == nullptr)
        return {};
    for (int i = 0; i < state::kNumParameters; ++i)
        values.push_back (instance->getParameters()[i]->getValue());
    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    const auto component = componentStateOf (saved);
    return state::readCheckedValueTree (component.getData(), component.getSize(), state::kStateTreeFormat);
}
} // namespace

TEST (HostedStartPreset, AFreshInstanceLoadsTheFactoryInitPolyAndWithoutItKeepsTheDefaults)
{
    std::vector<float> loaded;
    const auto tree = freshStateWith (juce::File (QUORVANE_FACTORY_LIBRARY), loaded);
    ASSERT_TRUE (tree.hasProperty (state::ids::presetSelection));
    state::PresetSelection selection;
    ASSERT_TRUE (state::decodePresetSelection (tree[state::ids::presetSelection], selection));
    EXPECT_EQ (selection.name, "INIT - POLY");
    EXPECT_TRUE (selection.factory);

    test::ScopedTempFolder temp;
    std::vector<float> plain;
    const auto without = freshStateWith (temp.file ("No Factory"), plain);
    // An invalid tree would also lack the property, so without this check the next expectation
    // could pass for the wrong reason.
    ASSERT_TRUE (without.isValid());
    EXPECT_FALSE (without.hasProperty (state::ids::presetSelection));
    ASSERT_EQ (plain.size(), size_t (state::kNumParameters));
    juce::String error;
    // Only default values are read from this instance, so the preset it starts with does not
    // matter.
    auto reference = loadModule (QUORVANE_VST3_BUNDLE, 48000.0, 256, error);
    for (int i = 0; i < state::kNumParameters; ++i)
        EXPECT_EQ (plain[size_t (i)], reference->getParameters()[i]->getDefaultValue()) << state::parameterIdText (i);
}
} // namespace tarvelo::tools
