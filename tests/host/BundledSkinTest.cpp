#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"

#include <gtest/gtest.h>

// The built-in skins inside the built bundle, where the plug-in's module finds them.
namespace tarvelo::skin
{
namespace
{
juce::File bundle() { return juce::File (QUORVANE_VST3_BUNDLE); }

// The {"path" or "manifest", "sha256"} references of a document that name files in the folder.
int expectDigestsMatch (const juce::var& value, const juce::File& folder)
{
    int matched = 0;
    if (auto* array = value.getArray())
        for (const auto& item : *array)
            matched += expectDigestsMatch (item, folder);
    if (auto* object = value.getDynamicObject())
    {
        const auto path = object->hasProperty ("path") ? value["path"] : value["manifest"];
        if (const auto file = folder.getChildFile (path.toString()); path.isString() && value["sha256"].isString() && file.existsAsFile())
        {
            EXPECT_EQ (state::sha256HexOfFile (file), value["sha256"].toString()) << file.getFullPathName();
            ++matched;
        }
        for (const auto& property : object->getProperties())
            matched += expectDigestsMatch (property.value, folder);
    }
    return matched;
}
} // namespace

TEST (BundledSkin, TheBundleHoldsSilverConsoleBesideItsModule)
{
    const auto module = bundle().getChildFile ("Contents/x86_64-linux/QUORVANE.so");
    ASSERT_TRUE (module.existsAsFile());
    const auto folder = skinRootBesideModule (module).getChildFile ("silver-console");
    const auto main = folder.getChildFile ("skin.json"), effects = folder.getChildFile ("effects/effects.json");
    ASSERT_TRUE (main.existsAsFile());
    ASSERT_TRUE (effects.existsAsFile());
    EXPECT_GE (expectDigestsMatch (juce::JSON::parse (main), folder), 3);
    EXPECT_GE (expectDigestsMatch (juce::JSON::parse (effects), effects.getParentDirectory()), 25);
    // The order baselines stay in the build folder: the archive holds the backgrounds.
    EXPECT_TRUE (effects.getParentDirectory().getChildFile ("orders").findChildFiles (juce::File::findFiles, false, "*.png").isEmpty());
}
} // namespace tarvelo::skin
